#pragma once
// The graphics quality level: chosen at the first start by platform, stored as "Quality",
// stepped in the settings, and applied to the main camera's view distance, fog and
// post-processing (CameraQuaityLevel).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Camera;
class MeshRenderer;
class Text;
class Transform;
}  // namespace engine

namespace QualityKeys {
constexpr const char* kQuality = "Quality";
constexpr const char* kSession = "Session";
// The stored level, clamped into the engine's list with a warning; `fallback` when absent.
int ReadStoredQuality(int fallback);
}  // namespace QualityKeys

// At the first session (none counted yet) picks the platform's level and stores it. Counting
// the sessions is the session manager's job; this only reads the count.
class QualityAwakeSetter : public engine::Behaviour {
    ENGINE_TYPE(QualityAwakeSetter, engine::Behaviour)

public:
    void Awake() override;
};

// Every scene: the stored level (or the platform's default, stored at once) is put in force.
class StartQualitySetter : public engine::Behaviour {
    ENGINE_TYPE(StartQualitySetter, engine::Behaviour)

public:
    int defaultSwitch_Mobile = 0;
    int defaultSwitch_PC = 1;

    void Start() override;
};

// The settings' quality stepper.
class QualityLevelChanger : public engine::Behaviour {
    ENGINE_TYPE(QualityLevelChanger, engine::Behaviour)

public:
    engine::Ref<engine::Text> _qualityLevelT;

    void Start() override { Show(); }
    void OnClick_Increase();
    void OnClick_Decrease();

private:
    void Step(int delta);
    void Show();
};

// On the main camera: the view distance, fog and post-processing of the quality level.
class CameraQuaityLevel : public engine::Behaviour {
    ENGINE_TYPE(CameraQuaityLevel, engine::Behaviour)

public:
    static inline Vexa::SceneInstance<CameraQuaityLevel, Vexa::InstanceRule::KeepLast> Instance;
    engine::Ref<engine::Camera> myCam;

    // Far clip distance for a level: desktop 500 / 850 / 1300, phones 400 / 750 / 1100.
    static float FarClipFor(int quality, bool mobile);

    void Awake() override;
    void Start() override;
    void OnDestroy() override { Instance.Release(this); }
    void ActiveQualityLevelChanged(int previousQuality, int currentQuality);
};

// Scenes listed by build index draw only 300 m far.
class CameraViewDistanceSetter : public engine::Behaviour {
    ENGINE_TYPE(CameraViewDistanceSetter, engine::Behaviour)

public:
    std::vector<int> LowFarSceneIDs;

    void Awake() override;
};

// A car's shadow switch: real, fake (a blob under the car) or none.
class CarShadowOptimizer : public engine::Behaviour {
    ENGINE_TYPE(CarShadowOptimizer, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> _fakeShadow;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    int lastLevel = 0;

    void DisableShadow();
    void SwitchToFakeShadow();
    void SwitchToRealShadow() {}
    void UpdateState() {}
    static std::vector<engine::MeshRenderer*> FindMeshRenderers(engine::Transform* root);
};
