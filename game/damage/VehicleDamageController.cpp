/*
 * Builds the vehicle's damage records and brings them back to their initial state. Start pairs
 * each deformable mesh with its collider, keeps the undamaged vertices beside a working copy, and
 * lists the parts. Impacts change only the working copy; UploadVerts pushes it to the mesh and
 * collider during a restore. RestoreCar either resets everything in one call or runs a coroutine
 * that sets the car upright, returns the parts, blends the vertices back and finally restores the
 * parts' health. Start has to run before impacts or restores have anything to work on.
 */
#include "game/damage/VehicleDamageController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/data/Mesh.h"
#include "game/damage/DamageRunReport.h"
#include "game/damage/DetachableObject.h"
#include "game/damage/MoveableDO.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

using engine::Quat;
using engine::Vec3;

// Registers the settings only; the state members are filled by Start and by impacts.
void VehicleDamageController::Reflect(engine::TypeBuilder<VehicleDamageController>& t) {
    t.Field("DamageFactor", &VehicleDamageController::DamageFactor)
        .Field("MaxCollisionMagnitude", &VehicleDamageController::MaxCollisionMagnitude)
        .Field("MaxImpulseMagnitude", &VehicleDamageController::MaxImpulseMagnitude)
        .Field("MaxDeformRadiusInMaxMag", &VehicleDamageController::MaxDeformRadiusInMaxMag)
        .Field("DeformMultiplier", &VehicleDamageController::DeformMultiplier)
        .Field("DamageDistanceCurve", &VehicleDamageController::DamageDistanceCurve)
        .Field("MaxContactPoints", &VehicleDamageController::MaxContactPoints)
        .Field("MaxDamageQueueCount", &VehicleDamageController::MaxDamageQueueCount)
        .Field("UseNoise", &VehicleDamageController::UseNoise)
        .Field("NoiseSize", &VehicleDamageController::NoiseSize)
        .Field("CalculateNormals", &VehicleDamageController::CalculateNormals)
        .Field("MoveCarWhileRestoring", &VehicleDamageController::MoveCarWhileRestoring)
        .Field("SmoothMeshRestore", &VehicleDamageController::SmoothMeshRestore)
        .Field("SmoothRestoreCurve", &VehicleDamageController::SmoothRestoreCurve)
        .Field("SmoothRestoreSpeed", &VehicleDamageController::SmoothRestoreSpeed)
        .Field("IgnoreDeformMeshes", &VehicleDamageController::IgnoreDeformMeshes)
        .Field("IgnoreDeformColliders", &VehicleDamageController::IgnoreDeformColliders)
        .Field("IgnoreFindInChildsMeshesAndColliders",
               &VehicleDamageController::IgnoreFindInChildsMeshesAndColliders)
        .Field("EnableLogAndGizmo", &VehicleDamageController::EnableLogAndGizmo);
}

// The keys sit at (0, 0) and (1, 1), so a restore begins at the damaged shape and ends on the
// initial one.
engine::AnimationCurve VehicleDamageController::DefaultSmoothRestoreCurve() {
    engine::Keyframe first{0.0f, 0.0f, -0.8f, -0.8f, 0.0f, 0.8f};
    engine::Keyframe last{1.0f, 1.0f, -1.4f, -1.4f, 0.7f, -0.1f};
    return engine::AnimationCurve({first, last});
}

// Looked up on first use and kept. The result can be null, so callers test it, and a failed lookup
// is tried again on the next call.
engine::Rigidbody* VehicleDamageController::RB() {
    if (!rb_) rb_ = GetComponent<engine::Rigidbody>();
    return rb_.Get();
}

Vexa::VehicleController* VehicleDamageController::VehicleController() {
    if (!vehicle_) vehicle_ = GetComponent<Vexa::VehicleController>();
    return vehicle_.Get();
}

// The stored centre is local to the vehicle, so the world point follows the car as it moves and
// turns.
Vec3 VehicleDamageController::CenterPoint() const {
    return transform()->TransformPoint(LocalCenterPoint);
}

bool VehicleDamageController::Ignored(const engine::Transform* t) const {
    // Only ancestors count: an object listed itself is still taken.
    for (const engine::Transform* p = t->parent(); p; p = p->parent())
        for (const auto& skip : IgnoreFindInChildsMeshesAndColliders)
            if (skip.Get() == p) return true;
    return false;
}

template <class T>
static bool Listed(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == item; });
}

// Order matters: render meshes are recorded first, so that the collider pass can tell which
// colliders already belong to one, and the centre is averaged last over all records.
void VehicleDamageController::Start() {
    DamageRunReport::Register();
    // Both kinds of restore set this mass again; it stays 0 without a body, and a mass of 0 is
    // never written back.
    if (engine::Rigidbody* rb = RB()) InitialMass = rb->mass();
    DamageableMeshes.clear();

    for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>()) {
        if (Listed(IgnoreDeformMeshes, filter) || Ignored(filter->transform())) continue;
        if (!filter->sharedMesh() || !filter->sharedMesh()->isReadable()) continue;
        DamageMeshData record;
        record.transform = filter->transform();
        filter->mesh();  // the object's own copy from now on
        // Read after the mesh() call above, so the record holds this object's copy and a dent does
        // not spread to other users of the shared mesh.
        record.mesh = filter->sharedMesh();
        record.mesh->MarkDynamic();
        auto* collider = filter->GetComponent<engine::MeshCollider>();
        // A collider on the same object takes over the render mesh's vertices and triangles, so
        // one dent array serves both. If the collider is listed as ignored, the mesh still deforms
        // but the collider keeps its shape.
        if (collider && !Listed(IgnoreDeformColliders, collider)) {
            record.meshCollider = collider;
            record.ColliderTriangles = record.mesh->triangles();
            collider->SetMesh(record.mesh->vertices(), record.ColliderTriangles);
        }
        // InitialVerts is the target of every restore and is not written after this; Verts is the
        // copy that impacts change.
        record.InitialVerts = record.mesh->vertices();
        record.Verts = record.mesh->vertices();
        record.InitialNormals = record.mesh->normals();
        record.normals.Build(*record.mesh);
        DamageableMeshes.push_back(std::move(record));
    }
    if (DamageableMeshes.empty())
        engine::Log::Error(
            "DeformMeshes not found (Maybe the 'Read/Write Enabled' checkbox is disabled)");

    for (engine::MeshCollider* collider : GetComponentsInChildren<engine::MeshCollider>()) {
        if (Listed(IgnoreDeformColliders, collider) || Ignored(collider->transform())) continue;
        if (collider->vertices().empty()) continue;
        // Colliders paired with a render mesh above are skipped, or the same collider would be
        // dented through two records.
        const bool taken =
            std::any_of(DamageableMeshes.begin(), DamageableMeshes.end(),
                        [&](const DamageMeshData& r) { return r.meshCollider.Get() == collider; });
        if (taken) continue;
        DamageMeshData record;
        record.transform = collider->transform();
        record.meshCollider = collider;
        // A collider without a recorded render mesh gets a mesh of its own as a work buffer.
        // InitialNormals and the local normals stay empty here, so later passes fall back to a
        // full recompute for such a record.
        record.mesh = std::make_shared<engine::Mesh>(collider->gameObject()->name);
        record.mesh->SetVertices(collider->vertices());
        record.mesh->SetAllTriangles(collider->triangles());
        record.ColliderTriangles = collider->triangles();
        record.InitialVerts = record.mesh->vertices();
        record.Verts = collider->vertices();
        DamageableMeshes.push_back(std::move(record));
    }

    DetachableObjects.clear();
    for (auto* part : GetComponentsInChildren<DetachableObject>())
        DetachableObjects.push_back(part);
    MoveObjects.clear();
    for (auto* part : GetComponentsInChildren<MoveableDO>(true)) MoveObjects.push_back(part);
    DamageableObjects.clear();
    for (auto* part : GetComponentsInChildren<DamageableObject>())
        DamageableObjects.emplace_back(part);

    // The centre is the mean over vertices, not over meshes: one with 300 vertices pulls three
    // times as hard as one with 100. Impacts use it to tell inward from outward.
    Vec3 sum;
    size_t count = 0;
    for (const DamageMeshData& record : DamageableMeshes) {
        const Vec3 offset = record.transform ? record.transform->localPosition() : Vec3();
        for (const Vec3& v : record.Verts) sum += v + offset;
        count += record.Verts.size();
    }
    // Without any deformable mesh the centre stays at the vehicle's origin.
    LocalCenterPoint = count > 0 ? sum / static_cast<float>(count) : Vec3();
    isInited_ = true;
}

// Pushes the working vertices to the mesh and its collider. With finalize it also settles normals
// and bounds; the animation leaves that out for its intermediate frames and does it once at the
// end.
void VehicleDamageController::UploadVerts(DamageMeshData& record, bool finalize) {
    if (record.mesh) {
        record.mesh->SetVertices(record.Verts);
        if (finalize) {
            // Back on the undamaged shape the mesh gets its own normals back (the ones it was
            // built with), not a recompute that would differ along the panel edges.
            const bool initial = record.Verts == record.InitialVerts &&
                                 record.InitialNormals.size() == record.Verts.size();
            if (initial)
                record.mesh->SetNormals(record.InitialNormals);
            else if (CalculateNormals)
                record.mesh->RecalculateNormals();
            // Marks left by earlier dents are dropped, otherwise the next Refresh would redo
            // vertices that have already been dealt with.
            record.normals.Clear();
            record.mesh->RecalculateBounds();
        }
        if (record.meshCollider)
            record.meshCollider->SetMesh(record.mesh->vertices(), record.ColliderTriangles);
    }
}

// Running coroutines are stopped first, so a second call starts over from the current shape
// instead of two restores writing the same vertices. With a smooth restore the event is raised
// once the routine has been started, not when it ends, so listeners may still see a damaged car.
void VehicleDamageController::RestoreCar() {
    StopAllCoroutines();
    if (SmoothMeshRestore)
        restoring_ = StartCoroutine(SmoothRestoreCar());
    else
        ForceRestoreCar();
    OnRestoreAction.SafeInvoke();
}

// Keeps the heading and drops pitch and roll: angles of (20, 90, 10) become (0, 90, 0).
static Quat YawOnly(const engine::Transform* t) {
    return Quat::Euler(0.0f, t->eulerAngles().y, 0.0f);
}

void VehicleDamageController::ForceRestoreCar() {
    engine::Rigidbody* rb = RB();
    if (MoveCarWhileRestoring && rb) {
        // Lifted by one unit as it is turned upright, which gives the body room above the ground.
        rb->MovePosition(rb->position() + Vec3(0.0f, 1.0f, 0.0f));
        rb->MoveRotation(YawOnly(transform()));
    }
    for (DamageMeshData& record : DamageableMeshes) {
        record.Verts = record.InitialVerts;
        UploadVerts(record, true);
        record.Damaged = false;
    }
    for (auto& part : DetachableObjects)
        if (part) part->RestoreObject();
    for (auto& data : DamageableObjects)
        if (data.DamageableObject) data.DamageableObject->RestoreObject();
    for (auto& part : MoveObjects)
        if (part) part->RestoreObject();
    // Set after the parts are restored, so this value stands whatever they did to the mass.
    if (rb && InitialMass > 0.0f) rb->SetMass(InitialMass);
}

// Start and target are fixed before the loop, so each step blends between the same two poses.
// Steps wait for the physics update because the body is moved through MovePosition and
// MoveRotation.
engine::Routine VehicleDamageController::UprightRoutine() {
    engine::Rigidbody* rb = RB();
    if (!rb) co_return;
    const Vec3 startPos = rb->position();
    const Vec3 targetPos = startPos + Vec3(0.0f, 1.0f, 0.0f);
    const Quat startRot = transform()->rotation();
    const Quat targetRot = YawOnly(transform());
    // A speed of 0 or less would never arrive; such a restore jumps to the end.
    const float rate = SmoothRestoreSpeed * 2.0f;
    float t = 0.0f;
    do {
        t += rate > 0.0f ? engine::Time::deltaTime() * rate : 1.0f;
        const float k = engine::Mathf::Clamp01(t);
        rb->MovePosition(Vec3::Lerp(startPos, targetPos, k));
        rb->MoveRotation(Quat::Slerp(startRot, targetRot, k));
        co_await engine::WaitForFixedUpdate{};
    } while (t < 1.0f);
}

// Runs in stages over several frames, so objects may disappear between waits; references are
// therefore tested again after them.
engine::Routine VehicleDamageController::SmoothRestoreCar() {
    engine::Rigidbody* rb = RB();
    if (rb) {
        if (InitialMass > 0.0f) rb->SetMass(InitialMass);
        rb->SetVelocity(Vec3());
        rb->SetAngularVelocity(Vec3());
    }
    if (MoveCarWhileRestoring && rb) {
        // Kinematic from here to the end of the routine, so gravity and contacts do not pull the
        // body away while it is being placed.
        rb->SetIsKinematic(true);
        co_await UprightRoutine();
    }
    for (auto& part : DetachableObjects) {
        if (!part) continue;
        // The pause applies to detached parts only, so they return one after another: three loose
        // parts take about 0.3 seconds.
        if (part->IsDetached()) co_await engine::WaitForSeconds{0.1f};
        if (part) part->RestoreObject();
    }
    for (auto& part : MoveObjects)
        if (part) part->RestoreObject();

    // The blend needs the shape at its start. Blending from the current Verts would compound from
    // frame to frame and make the result depend on the frame rate. Entries match DamageableMeshes
    // by index, so that list must not change while this runs.
    std::vector<std::vector<Vec3>> start;
    start.reserve(DamageableMeshes.size());
    for (const DamageMeshData& record : DamageableMeshes) start.push_back(record.Verts);
    float t = 0.0f;
    do {
        t += SmoothRestoreSpeed > 0.0f ? engine::Time::deltaTime() * SmoothRestoreSpeed : 1.0f;
        // A value above 1 carries vertices past their initial place: one that is 0.2 off ends up
        // 0.02 on the other side at 1.1.
        const float b = SmoothRestoreCurve.Evaluate(t);
        for (size_t i = 0; i < DamageableMeshes.size(); ++i) {
            DamageMeshData& record = DamageableMeshes[i];
            if (!record.mesh) continue;
            for (size_t v = 0; v < record.Verts.size(); ++v)
                record.Verts[v] = start[i][v] + (record.InitialVerts[v] - start[i][v]) * b;
            UploadVerts(record, false);
        }
        co_await engine::NextFrame{};
    } while (t < 1.0f);

    // Exact copies replace the blended values, which may be slightly off after the last step.
    // UploadVerts compares for equality, so only an exact match brings the initial normals back.
    for (DamageMeshData& record : DamageableMeshes) {
        record.Verts = record.InitialVerts;
        UploadVerts(record, true);
        record.Damaged = false;
    }
    // Last on purpose: the parts' health returns only when the body has its shape again.
    for (auto& data : DamageableObjects)
        if (data.DamageableObject) data.DamageableObject->RestoreObject();
    if (rb) rb->SetIsKinematic(false);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::VehicleDamageController)
