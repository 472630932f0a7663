#pragma once
// PlayZoneManager: keeps the player's car in the playable world, an axis-aligned box. A watch
// looks every 2 s; once the car is outside a warning panel counts the seconds down, one figure
// per second, and a car still outside when it runs out is put back near the respawn point at
// rest. Every (re-)initialisation starts one watch afresh, so a repair or a car change while
// outside never leaves two countdowns running.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Rigidbody;
class Text;
class Transform;
class UIView;
}  // namespace engine
namespace Vexa {
class CarController;
}

class PlayZoneManager : public engine::Behaviour {
    ENGINE_TYPE(PlayZoneManager, engine::Behaviour)

    static inline Vexa::SceneInstance<PlayZoneManager, Vexa::InstanceRule::KeepLast> Instance;

    // --- Designer fields ---
    engine::Ref<engine::UIView> _mainContainer;
    engine::Ref<engine::Transform> _resetToTransfromPos;
    engine::Ref<engine::Text> _timeLeftT;
    float maxX = 5000.0f, minX = -5000.0f;
    float maxY = 1200.0f, minY = -500.0f;
    float maxZ = 5000.0f, minZ = -5000.0f;
    float AllowedTimeOutOfPlayArea = 5.0f;

    // --- State ---
    engine::Ref<engine::Rigidbody> playerRB;
    float leftPlayAreaTime = -10.0f;

    void InitializeMechanic();
    void InitializeFor(Vexa::CarController* car);
    // Hide the HUD (the first canvas under the manager) and bring it back as it was.
    void HideUI();
    void ShowUI();

    bool IsInside(const engine::Vec3& p) const;
    bool PlayerInside() const;
    bool IsCountingDown() const { return outside_; }
    int Respawns() const { return respawns_; }
    struct Label {
        float t;  // game seconds since the zone was created
        std::string text;
    };
    const std::vector<Label>& Labels() const { return labels_; }
    // Every play zone of the scene, for the run report.
    static const std::vector<engine::Ref<PlayZoneManager>>& All();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Watch();
    engine::Routine OutOfZone();
    void Restart(bool startOutside);
    void BackToWatching();
    void Respawn();
    void SetLabel(const std::string& text);

    engine::RoutineHandle routine_;
    bool outside_ = false;
    bool wasVisible = false;
    bool warnedNoRespawn_ = false;
    int respawns_ = 0;
    float createdAt_ = 0.0f;
    std::vector<Label> labels_;
};
