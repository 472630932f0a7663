#pragma once
// VehicleDamageController: the damage state of a vehicle's body: its deformable meshes, its
// damageable, movable and loose-able parts, and the restore that undoes all of it, at once or
// as a short animation that also sets the car upright.
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/damage/DamageMeshData.h"
#include "game/damage/DamageableObjectData.h"

namespace engine {
class MeshCollider;
class MeshFilter;
class Rigidbody;
}  // namespace engine

namespace Vexa {

class DetachableObject;
class MoveableDO;
class VehicleController;

class VehicleDamageController : public engine::Behaviour {
    ENGINE_TYPE(VehicleDamageController, engine::Behaviour)

    // --- Settings ---
    float DamageFactor = 1.0f;
    float MaxCollisionMagnitude = 50.0f;
    float MaxImpulseMagnitude = 35.0f;
    float MaxDeformRadiusInMaxMag = 3.0f;
    float DeformMultiplier = 0.3f;
    engine::AnimationCurve DamageDistanceCurve;
    int MaxContactPoints = 3;
    int MaxDamageQueueCount = 200;
    bool UseNoise = true;
    int NoiseSize = 10;
    bool CalculateNormals = true;
    bool MoveCarWhileRestoring = true;
    bool SmoothMeshRestore = true;
    engine::AnimationCurve SmoothRestoreCurve = DefaultSmoothRestoreCurve();
    float SmoothRestoreSpeed = 2.0f;
    std::vector<engine::Ref<engine::MeshFilter>> IgnoreDeformMeshes;
    std::vector<engine::Ref<engine::MeshCollider>> IgnoreDeformColliders;
    std::vector<engine::Ref<engine::Transform>> IgnoreFindInChildsMeshesAndColliders;
    bool EnableLogAndGizmo = false;

    // --- State ---
    std::vector<DamageMeshData> DamageableMeshes;
    std::vector<engine::Ref<DetachableObject>> DetachableObjects;
    std::vector<DamageableObjectData> DamageableObjects;
    std::vector<engine::Ref<MoveableDO>> MoveObjects;
    engine::Vec3 LocalCenterPoint;
    float InitialMass = 0.0f;
    engine::Action<> OnRestoreAction;

    bool IsInited() const { return isInited_; }
    engine::Vec3 CenterPoint() const;
    engine::Rigidbody* RB();
    Vexa::VehicleController* VehicleController();

    // Undoes all damage; see SmoothMeshRestore.
    void RestoreCar();

    // Discovery of the meshes and parts (first frame).
    void Start() override;

    // Overshoots a little past the undamaged shape and settles on it at 1.
    static engine::AnimationCurve DefaultSmoothRestoreCurve();

private:
    void ForceRestoreCar();
    engine::Routine SmoothRestoreCar();
    engine::Routine UprightRoutine();
    void UploadVerts(DamageMeshData& record, bool finalize);
    bool Ignored(const engine::Transform* t) const;

    bool isInited_ = false;
    engine::Ref<engine::Rigidbody> rb_;
    engine::Ref<Vexa::VehicleController> vehicle_;
};

}  // namespace Vexa
