/*
 * Picks, stores and applies the graphics quality level, and fits the camera's view distance, fog
 * and post-processing to it. The level lives both in engine::QualitySettings and in the stored
 * settings: the start-up setters bring the two into line, and the stepper changes the engine's
 * level first and then stores what the engine reports. The stepper reaches the camera through
 * CameraQuaityLevel::Instance, so a scene without that component still changes level. The view
 * distance setter and the shadow switch stand apart and use neither copy of the level.
 */
#include "game/settings/QualitySetters.h"

#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/QualitySettings.h"
#include "engine/render/components/RenderSettings.h"
#include "engine/ui/widgets/Text.h"
#include "game/ExecutionOrder.h"
#include "game/services/PlatformDetector.h"

namespace QualityKeys {
// Clamps without writing back, so a caller that wants the store corrected must do it, as
// StartQualitySetter does. With three levels the range is 0..2: a stored 7 gives 2 and a stored -1
// gives 0. The fallback passes through the same clamp.
int ReadStoredQuality(int fallback) {
    const int stored = engine::Prefs::GetInt(kQuality, fallback);
    const int last = engine::QualitySettings::levelCount() - 1;
    const int level = stored < 0 ? 0 : (stored > last ? last : stored);
    if (level != stored)
        engine::Log::Warning("Stored \"{}\" {} is outside 0..{}; {} is used", kQuality, stored,
                             last, level);
    return level;
}
}  // namespace QualityKeys

void QualityAwakeSetter::Reflect(engine::TypeBuilder<QualityAwakeSetter>&) {}

void QualityAwakeSetter::Awake() {
    // An absent count reads as 0 and so passes as the first session.
    if (engine::Prefs::GetInt(QualityKeys::kSession, 0) != 0) return;
    const int level = PlatformDetector::IsMobile() ? 0 : 1;
    engine::QualitySettings::SetQualityLevel(level, false);
    // Stores the level read back from the engine, not the one asked for, so the store matches what
    // is in force.
    engine::Prefs::SetInt(QualityKeys::kQuality, engine::QualitySettings::GetQualityLevel());
}

void StartQualitySetter::Reflect(engine::TypeBuilder<StartQualitySetter>& t) {
    t.Field("defaultSwitch_Mobile", &StartQualitySetter::defaultSwitch_Mobile)
        .Field("defaultSwitch_PC", &StartQualitySetter::defaultSwitch_PC)
        .ExecutionOrder(Vexa::order::kQualitySetter);
}

void StartQualitySetter::Start() {
    int level = 0;
    // HasKey tells "never stored" from a stored 0, which GetInt alone could not.
    if (!engine::Prefs::HasKey(QualityKeys::kQuality)) {
        level = PlatformDetector::IsMobile() ? defaultSwitch_Mobile : defaultSwitch_PC;
        engine::Prefs::SetInt(QualityKeys::kQuality, level);
    } else {
        const int stored = engine::Prefs::GetInt(QualityKeys::kQuality);
        level = QualityKeys::ReadStoredQuality(stored);
        // Writing the clamped level back keeps later reads from meeting the same out-of-range
        // value and warning again.
        if (level != stored) engine::Prefs::SetInt(QualityKeys::kQuality, level);
    }
    if (level != engine::QualitySettings::GetQualityLevel())
        engine::QualitySettings::SetQualityLevel(level);
    // One run is enough: the component asks for its own removal, and its game object is not passed
    // to Destroy.
    engine::Object::Destroy(this);
}

void QualityLevelChanger::Reflect(engine::TypeBuilder<QualityLevelChanger>& t) {
    t.Field("_qualityLevelT", &QualityLevelChanger::_qualityLevelT)
        .Method("OnClick_Increase", &QualityLevelChanger::OnClick_Increase)
        .Method("OnClick_Decrease", &QualityLevelChanger::OnClick_Decrease);
}

void QualityLevelChanger::OnClick_Increase() {
    Step(+1);
}
void QualityLevelChanger::OnClick_Decrease() {
    Step(-1);
}

// Leaves the limits of the level list to the engine and compares the level before and after. Going
// from 1 to 2 tells the camera (1, 2); a click that moves nothing skips the camera but still
// stores and shows the level.
void QualityLevelChanger::Step(int delta) {
    const int before = engine::QualitySettings::GetQualityLevel();
    if (delta > 0)
        engine::QualitySettings::IncreaseLevel(false);
    else
        engine::QualitySettings::DecreaseLevel(false);
    const int now = engine::QualitySettings::GetQualityLevel();
    if (now != before)
        if (CameraQuaityLevel* cam = CameraQuaityLevel::Instance.Get())
            cam->ActiveQualityLevelChanged(before, now);
    engine::Prefs::SetInt(QualityKeys::kQuality, now);
    Show();
}

void QualityLevelChanger::Show() {
    if (_qualityLevelT)
        _qualityLevelT->text = std::to_string(engine::QualitySettings::GetQualityLevel());
}

void CameraQuaityLevel::Reflect(engine::TypeBuilder<CameraQuaityLevel>& t) {
    t.Field("myCam", &CameraQuaityLevel::myCam);
}

// Level 2 and above share the farthest distance, and anything below 0 counts as level 0, so no
// input is out of range.
float CameraQuaityLevel::FarClipFor(int quality, bool mobile) {
    if (quality <= 0) return mobile ? 400.0f : 500.0f;
    if (quality == 1) return mobile ? 750.0f : 850.0f;
    return mobile ? 1100.0f : 1300.0f;
}

void CameraQuaityLevel::Awake() {
    Instance.Claim(this);
    // A camera assigned beforehand wins; otherwise the one on this object is used, and myCam may
    // stay empty if there is none.
    if (!myCam) myCam = GetComponent<engine::Camera>();
}

// Applies the stored level, even where the engine's current one differs; the current level is only
// the fallback while nothing is stored.
void CameraQuaityLevel::Start() {
    const int current = engine::QualitySettings::GetQualityLevel();
    ActiveQualityLevelChanged(current, QualityKeys::ReadStoredQuality(current));
}

// Ignores the previous level: everything is worked out anew from the current one. Fog is global,
// so it is set even when there is no camera.
void CameraQuaityLevel::ActiveQualityLevelChanged(int, int currentQuality) {
    const float far = FarClipFor(currentQuality, PlatformDetector::IsMobile());
    if (engine::Camera* cam = myCam.Get()) {
        cam->farClipPlane = far;
        cam->postProcessing = currentQuality >= 1;
    }
    // Fog becomes full exactly at the far clip plane, which hides the edge where drawing stops.
    // For a distance of 500 it starts at 500 * 0.7 - 10 = 340 and ends at 500.
    engine::RenderSettings::fogStartDistance = far * 0.7f - 10.0f;
    engine::RenderSettings::fogEndDistance = far;
}

void CameraViewDistanceSetter::Reflect(engine::TypeBuilder<CameraViewDistanceSetter>& t) {
    t.Field("LowFarSceneIDs", &CameraViewDistanceSetter::LowFarSceneIDs);
}

// Changes only the clip distance, not the fog; a camera in an unlisted scene keeps the distance it
// has.
void CameraViewDistanceSetter::Awake() {
    engine::Camera* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    const int index = engine::SceneManager::GetActiveScene().buildIndex();
    for (int id : LowFarSceneIDs)
        if (id == index) cam->farClipPlane = 300.0f;
}

void CarShadowOptimizer::Reflect(engine::TypeBuilder<CarShadowOptimizer>& t) {
    t.Field("_fakeShadow", &CarShadowOptimizer::_fakeShadow)
        .Field("meshRenderers", &CarShadowOptimizer::meshRenderers)
        .Field("lastLevel", &CarShadowOptimizer::lastLevel);
}

// Turns off the blob and the meshes' own shadows. SwitchToFakeShadow differs only in showing the
// blob, so neither method brings mesh shadows back. Empty references in the list are skipped.
void CarShadowOptimizer::DisableShadow() {
    if (_fakeShadow) _fakeShadow->SetActive(false);
    for (auto& r : meshRenderers)
        if (r) r->shadowCastingMode = engine::ShadowCastingMode::Off;
}

void CarShadowOptimizer::SwitchToFakeShadow() {
    if (_fakeShadow) _fakeShadow->SetActive(true);
    for (auto& r : meshRenderers)
        if (r) r->shadowCastingMode = engine::ShadowCastingMode::Off;
}

// A null root gives an empty list, so callers need not test it first.
std::vector<engine::MeshRenderer*> CarShadowOptimizer::FindMeshRenderers(engine::Transform* root) {
    if (!root) return {};
    return root->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true);
}

ENGINE_REGISTER(QualityAwakeSetter)
ENGINE_REGISTER(StartQualitySetter)
ENGINE_REGISTER(QualityLevelChanger)
ENGINE_REGISTER(CameraQuaityLevel)
ENGINE_REGISTER(CameraViewDistanceSetter)
ENGINE_REGISTER(CarShadowOptimizer)
