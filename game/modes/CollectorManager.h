#pragma once
// CollectorManager: the collector mode. Pickups (CollectObject) are spread over the level;
// driving the player's car through one collects it, the first starts the clock, and the last
// ends the run with a fanfare, keeps the best time under "CtimeHS" + level and puts every
// pickup back for another run. Only the current player car collects.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody;
class Text;
class UIView;
}  // namespace engine
class CollectObject;
namespace Vexa {
class CarController;
}

class CollectorManager : public engine::Behaviour {
    ENGINE_TYPE(CollectorManager, engine::Behaviour)

    static inline Vexa::SceneInstance<CollectorManager, Vexa::InstanceRule::KeepLast> Instance;

    // --- Designer fields ---
    engine::Ref<engine::UIView> _mainContainer;
    engine::Ref<engine::Text> _collectedT;
    engine::Ref<engine::Text> _timeT;
    engine::Ref<engine::AudioClip> _collectClip;
    engine::Ref<engine::AudioClip> _wonClip;
    engine::Ref<engine::AudioSource> _AS;

    // --- State ---
    std::vector<engine::Ref<CollectObject>> _collectObjects;
    int collectedCount = 0;
    float collectStartTime = 0.0f;
    engine::Ref<engine::Rigidbody> playerRB;
    bool mechanicStarted = false;

    // The player's car gets the collecting component (and a car the player left loses it).
    void InitializeMechanic();
    void InitializeFor(Vexa::CarController* car);
    void Collect(CollectObject* collect);
    // Hide the HUD (the first canvas under the manager) and bring it back as it was.
    void HideUI();
    void ShowUI();

    static std::string BestTimeKey(int trackSeed);
    // The best (lowest) time of a whole run in seconds, -1 when there is none.
    static float GetBestTime(int trackSeed);
    int LevelNumber() const;
    // The running time, or the last run's time once it ended; 0 before the first pickup.
    float RunTime() const;
    int PickupCount() const { return static_cast<int>(_collectObjects.size()); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshHUD();
    void EndRun();

    bool wasVisible = false;
    float lastRunTime_ = 0.0f;
    engine::Ref<Vexa::CarController> collectingCar_;
};
