#pragma once
// DetachableObject: a body part (door, bonnet, bumper) that impacts can loosen until it hangs
// on a hinge, and that may fall off; the car's restore puts it back.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Quat.h"
#include "game/damage/PartJoint.h"

namespace engine {
class Collider;
class Collision;
class HingeJoint;
class Rigidbody;
}  // namespace engine

namespace Vexa {

class DamageableObject;
class VehicleController;
class VehicleDamageController;

class DetachableObject : public engine::Behaviour {
    ENGINE_TYPE(DetachableObject, engine::Behaviour)

    float Mass = 0.1f;
    float Drag = 0.0f;
    float AngularDrag = 0.05f;
    // > 0: force budget before the part is loose; 0: loose from the start; < 0: never.
    float LooseForce = 1.0f;
    float BreakForce = 25.0f;
    std::vector<PartJoint> Joints;
    std::vector<engine::Vec3> DamageCheckPoints{engine::Vec3()};
    bool UseLoseHealth = true;
    bool DisableCollidersBeetwenLoseAndDetach = false;
    bool ChildsIsDestroyed = false;

    engine::Action<> OnLoseAction;
    engine::Action<> OnDetachAction;

    bool IsLoose() const { return isLoose_; }
    bool IsDetached() const { return isDetached_; }
    engine::HingeJoint* Hinge() const { return hinge_.Get(); }
    const engine::Vec3& InitialPos() const { return initialPos_; }

    // An impact's force at one of the DamageCheckPoints (from the car's damage pass).
    void SetDamageForce(float force);
    // Makes the part loose at once: its own body, hanging on one of Joints.
    void SetAsLoose();
    // Detaches the part (the hinge broke, or the part swung or was blown off).
    void OnJointBreak(float breakForce) override;
    void OnJointBreak() { OnJointBreak(BreakForce); }
    // Back to how it was at start (or straight to loose again when LooseForce is 0).
    void RestoreObject();

    void Start() override;
    // The loose-part step: breaks the children once, drives the hinge spring by speed, and
    // detaches the part when it is torn off or has been blown back long enough.
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool TornOff() const;
    engine::Routine InterpolateForAWhile(engine::Ref<engine::Rigidbody> body);

    struct ColliderState {
        engine::Ref<engine::Collider> collider;
        bool enabled = true;
    };
    std::vector<engine::Ref<DamageableObject>> DestroyableChilds;
    std::vector<ColliderState> CollidersWithState;
    engine::Ref<engine::Rigidbody> RB;
    engine::Ref<engine::Rigidbody> ParentBody;
    engine::Ref<Vexa::VehicleDamageController> VehicleDamageController;
    engine::Ref<Vexa::VehicleController> Vehicle;
    engine::Vec3 OnStartJointPos;
    float LooseHealth = 1.0f;
    PartJoint chosenJoint;
    float DetachTimer = 0.0f;
    engine::Quat InitialRot;
    engine::Ref<engine::Transform> InitialParent;

    bool isLoose_ = false;
    bool isDetached_ = false;
    bool setUp_ = false;
    int reseatFrames_ = 0;  // frames left to hold the restored pose against a leaving body
    engine::Ref<engine::HingeJoint> hinge_;
    engine::Vec3 initialPos_;
};

}  // namespace Vexa
