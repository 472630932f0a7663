#pragma once
// WheelTuner: on the model holder of one wheel. The holder sits two levels below the wheel's
// pivot (holder -> parent -> pivot; in our cars the pivot is the wheel collider's object and
// the parent is the spinning view). Its first child belongs to the car and survives every
// change; the wheel model of the mounted set is spawned as a further child. Size scales the
// holder and the collider's radius, height sets the suspension travel, camber turns the pivot.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
class WheelCollider;
}  // namespace engine

class WheelsSkinsSO;

class WheelTuner : public engine::Behaviour {
    ENGINE_TYPE(WheelTuner, engine::Behaviour)

    // --- Designer fields ---
    engine::Ref<engine::WheelCollider> wheelPhysics;  // found among the holder's ancestors
    bool IsFrontWheel = false;
    bool IsRightWheel = false;
    engine::Ref<WheelsSkinsSO> skinsSO;
    float InitWheelRadius = 0.0f;  // collider radius before any size change; 0 = not recorded

    // Number of wheel sets this wheel can wear (0 without a skins list).
    int SkinCount() const;
    // Mounts set `wheelID`, kept within this wheel's list (logged when it was outside).
    void InitializeWheel(int wheelID);
    void SetHeight(float suspensionDistance);
    void SetRoll(float degrees);
    void SetSize(float factor);
    // The first wheel collider on `t` or up to `depth` levels of its ancestors.
    engine::WheelCollider* FindWheelPhysics(engine::Transform* t, int depth);
    engine::Transform* Pivot() const;
};
