#pragma once
// VehicleDamageController: the damage state of a vehicle's body: its deformable meshes, its
// damageable, movable and loose-able parts, and the restore that undoes all of it, at once or
// as a short animation that also sets the car upright. Collisions of the vehicle's body are
// queued as impacts and worked off a few per physics step (VehicleDamageImpact.cpp).
#include <array>
#include <deque>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/damage/CollisionRecord.h"
#include "game/damage/DamageData.h"
#include "game/damage/DamageMeshData.h"
#include "game/damage/DamageableObjectData.h"

namespace engine {
class Collision;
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
    // Raised for each applied impact that passed the strength test, with the impact as queued.
    engine::Action<const DamageData&> OnDamageAction;
    engine::Action<> OnRestoreAction;
    std::deque<DamageData> DamageQueue;
    bool NeedFinalizeInThisFrame = false;
    static constexpr int kGizmoCount = 20;
    int CurrentGizmoIndex = 0;
    std::array<GizmoData, kGizmoCount> GizmosData{};

    bool IsInited() const { return isInited_; }
    engine::Vec3 CenterPoint() const;
    engine::Rigidbody* RB();
    Vexa::VehicleController* VehicleController();

    // Undoes all damage; see SmoothMeshRestore.
    void RestoreCar();
    // A smooth restore is under way (its parts come back to health at its end).
    bool IsRestoring() const { return restoring_.IsRunning(); }

    // Takes in a collision of the vehicle (or of one of its loose parts): up to
    // MaxContactPoints impacts are queued; a beginning collision is worked off at once.
    void OnCollision(const engine::Collision& col, bool fromStayCollistion);
    void OnCollision(const CollisionRecord& col, bool fromStayCollistion);
    // Applies up to MaxContactPoints queued impacts, then finishes the pass.
    void CheckDamageQueue();
    // Applies one impact at once, without the queue.
    void DoSetDamage(const DamageData& data);
    // Uploads the changed meshes (normals, bounds, colliders) and applies the pending part
    // damage, once per part.
    void FinalizeDamage();
    // Every setting but the ignore lists and EnableLogAndGizmo.
    void CopySettings(const VehicleDamageController& other);

    // How much damage the vehicle shows now (for the run report).
    int VerticesMoved() const;

    // Discovery of the meshes and parts (first frame).
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    // Overshoots a little past the undamaged shape and settles on it at 1.
    static engine::AnimationCurve DefaultSmoothRestoreCurve();

private:
    void ForceRestoreCar();
    engine::Routine SmoothRestoreCar();
    engine::Routine UprightRoutine();
    void UploadVerts(DamageMeshData& record, bool finalize);
    bool Ignored(const engine::Transform* t) const;
    // False (logged once) when impacts cannot be applied with these settings.
    bool SettingsUsable();
    void RecordGizmo(const engine::Vec3& point, const engine::Vec3& normal,
                     const engine::Vec3& force);

    bool isInited_ = false;
    engine::RoutineHandle restoring_;
    engine::Ref<engine::Rigidbody> rb_;
    engine::Ref<Vexa::VehicleController> vehicle_;
    bool warnedNoCurve_ = false;
    bool warnedNoMagnitude_ = false;
    bool warnedNoContacts_ = false;
    std::vector<uint32_t> moved_;  // scratch of one dent
    CollisionRecord record_;       // scratch of one collision
};

}  // namespace Vexa
