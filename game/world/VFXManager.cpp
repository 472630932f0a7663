/*
 * Keeps listed ragdolls at one violence level. AddRagdoll gives a newcomer the current level and
 * SetNewViolenceLevel passes later changes to those still alive, so neither order of events leaves
 * a ragdoll behind.
 */
#include "game/world/VFXManager.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"
#include "game/settings/ViolenceLevel.h"
#include "game/world/Ragdoll.h"
#include "game/world/WorldReport.h"

void VFXManager::Reflect(engine::TypeBuilder<VFXManager>& t) {
    t.Field("ViolenceLevel", &VFXManager::ViolenceLevel)
        .Method("SetNewViolenceLevel", &VFXManager::SetNewViolenceLevel);
}

void VFXManager::Awake() {
    Instance.Claim(this);
    // Runs for each scene's manager; Register ignores repeats.
    WorldReport::Register();
    // The settings may have loaded their level before this scene's manager existed.
    ViolenceLevel = ::ViolenceLevel::Get();
}

void VFXManager::SetNewViolenceLevel(int newLevel) {
    // Levels outside 0 to 3 are pulled to the nearest end, so 7 becomes 3.
    ViolenceLevel = std::clamp(newLevel, 0, 3);
    for (auto& r : ragdolls)
        if (r) r->SetNewViolenceLevel(ViolenceLevel);
}

void VFXManager::AddRagdoll(Ragdoll* rdoll) {
    if (!rdoll) return;
    ragdolls.emplace_back(rdoll);
    rdoll->SetNewViolenceLevel(ViolenceLevel);
}

void VFXManager::RemoveRagdoll(Ragdoll* rdoll) {
    // Also clears out references whose ragdoll is already gone, so the list does not fill up with
    // empty entries.
    std::erase_if(ragdolls, [&](const engine::Ref<Ragdoll>& r) { return !r || r.Get() == rdoll; });
}

void ResourceManager::Reflect(engine::TypeBuilder<ResourceManager>& t) {
    t.Field("BloodSplatterPS", &ResourceManager::BloodSplatterPS)
        .Field("BushExplosionPS", &ResourceManager::BushExplosionPS);
}

ENGINE_REGISTER(VFXManager)
ENGINE_REGISTER(ResourceManager)
