/*
 * Plays a clip from an object created just for that sound, so neither the caller nor this manager
 * has to track it. A named effect only picks a clip reference and an object name, then hands both
 * to the shared routine.
 */
#include "game/audio/SoundsManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/audio/SFXPlayer.h"

void SoundsManager::Reflect(engine::TypeBuilder<SoundsManager>& t) {
    t.Field("DoorOpenClip", &SoundsManager::DoorOpenClip)
        .Field("DoorShutClip", &SoundsManager::DoorShutClip)
        .Field("DoorUnlockClip", &SoundsManager::DoorUnlockClip)
        .Field("DoorUnableToOpenClip", &SoundsManager::DoorUnableToOpenClip)
        .Field("LightSwitchClip", &SoundsManager::LightSwitchClip)
        .Field("LightBulbPopClip", &SoundsManager::LightBulbPopClip)
        .Field("FlashLightClip", &SoundsManager::FlashLightClip);
}

engine::GameObject* SoundsManager::PlaySoundOnceAtPosition(engine::AudioClip* clip,
                                                           const engine::Vec3& pos,
                                                           const char* name) {
    // Checked before the object is created, so an unset clip leaves nothing behind in the scene,
    // only the log line that names the effect.
    if (!clip) {
        engine::Log::Warning("SoundsManager: no clip for '{}'; nothing plays", name);
        return nullptr;
    }
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* player = go->AddComponent<SFXPlayer>();
    player->volume = 1.0f;
    player->PlayOnce(clip);
    // The delay is the clip's own length, so the returned pointer must not be kept beyond the end
    // of the sound.
    engine::Object::Destroy(go, clip->length());
    return go;
}

engine::GameObject* SoundsManager::SFX_LightBulbPop(const engine::Vec3& pos) {
    return PlaySoundOnceAtPosition(LightBulbPopClip.Get(), pos, "SFX_LightBulbPop");
}

ENGINE_REGISTER(SoundsManager)
