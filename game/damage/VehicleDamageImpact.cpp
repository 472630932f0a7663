// The impact side of VehicleDamageController: taking in collisions, the queue, one impact's
// dent and part damage, and the pass that uploads the result.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/data/Mesh.h"
#include "game/damage/DetachableObject.h"
#include "game/damage/ImpactMath.h"
#include "game/damage/MoveableDO.h"
#include "game/damage/VehicleDamageController.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

using engine::Vec3;

// Impacts from lasting contacts wait in the queue for this step; those of a beginning collision
// are already started on by OnCollision.
void VehicleDamageController::FixedUpdate() {
    CheckDamageQueue();
}

void VehicleDamageController::OnCollisionEnter(const engine::Collision& collision) {
    OnCollision(collision, false);
}

void VehicleDamageController::OnCollisionStay(const engine::Collision& collision) {
    OnCollision(collision, true);
}

// A ring of the latest entries: the index advances before the write, so after slot 19 comes slot 0
// and the oldest entry is overwritten.
void VehicleDamageController::RecordGizmo(const Vec3& point, const Vec3& normal,
                                          const Vec3& force) {
    CurrentGizmoIndex = (CurrentGizmoIndex + 1) % kGizmoCount;
    GizmosData[static_cast<size_t>(CurrentGizmoIndex)] = {point, normal, force};
}

// Copies the engine's collision into the reused record_ and hands it to the overload below, which
// holds the actual rules. The queue test is repeated here to spare the copying when the queue is
// full.
void VehicleDamageController::OnCollision(const engine::Collision& col, bool fromStayCollistion) {
    if (static_cast<int>(DamageQueue.size()) > MaxDamageQueueCount) return;
    record_.contacts.clear();
    // A negative MaxContactPoints counts as 0 contacts.
    const int n = std::min(col.contactCount(), std::max(MaxContactPoints, 0));
    for (int i = 0; i < n; ++i)
        record_.contacts.push_back({col.GetContact(i).point, col.GetContact(i).normal});
    record_.impulse = col.impulse();
    record_.relativeVelocity = col.relativeVelocity();
    engine::Rigidbody* other = col.rigidbody();
    // A kinematic body counts as no body, so the mass factor stays 1 however small its mass is.
    record_.otherHasBody = other && !other->isKinematic();
    record_.otherMass = other ? other->mass() : 0.0f;
    OnCollision(record_, fromStayCollistion);
}

void VehicleDamageController::OnCollision(const CollisionRecord& col, bool fromStayCollistion) {
    // The limit is tested before adding, not per contact: with the defaults a queue of 200 still
    // takes 3 more and ends at 203.
    if (static_cast<int>(DamageQueue.size()) > MaxDamageQueueCount) return;
    // With a controller present, only the local vehicle takes damage from collisions; without one,
    // every collision is considered.
    if (Vexa::VehicleController* vehicle = VehicleController(); vehicle && !vehicle->IsLocalVehicle)
        return;
    const int n = std::min(static_cast<int>(col.contacts.size()), MaxContactPoints);
    if (n <= 0) {
        // A report without contacts has no point to dent (and 1 / 0 contacts to share).
        if (!warnedNoContacts_)
            engine::Log::Info("'{}': a collision without contacts is skipped", gameObject()->name);
        warnedNoContacts_ = true;
        return;
    }

    // Scaled down so that it can be compared with the speed: an impulse of 20000 counts as 20, and
    // anything from 35000 up as the default cap of 35.
    const float impulse =
        engine::Mathf::Clamp(col.impulse.Magnitude() * 0.001f, 0.0f, MaxImpulseMagnitude);
    const float speed = col.relativeVelocity.Magnitude();

    float massFactor = 1.0f;
    if (col.otherHasBody) {
        engine::Rigidbody* own = RB();
        massFactor = impact::MassFactor(col.otherMass, own ? own->mass() : 0.0f);
    }

    // A beginning collision is judged by speed alone. In a lasting contact the speed may be near
    // zero while the bodies press hard, so the larger of the two counts.
    const float strength = fromStayCollistion ? std::max(speed, impulse) : speed;
    // With a DamageFactor of 1, strengths up to 1 are ignored; a factor of 2 lowers that limit to
    // 0.5.
    if (strength * DamageFactor <= 1.0f) return;

    Vec3 impulseForce, impulseNormal;
    if (fromStayCollistion && impulse > speed) {
        impulseForce = impact::ClampLength(col.impulse * 0.001f, MaxImpulseMagnitude);
        const float len = col.impulse.Magnitude();
        // The normal is the impulse's own direction, so force and normal line up and the facing
        // term in Strength is 1.
        impulseNormal = len > impact::kTiny ? col.impulse / len : Vec3();
    }

    const Vec3 centre = CenterPoint();
    for (int i = 0; i < n; ++i) {
        const CollisionRecord::Contact& contact = col.contacts[static_cast<size_t>(i)];
        DamageData data;
        if (!fromStayCollistion || speed > impulse) {
            data.DamageForce = col.relativeVelocity;
            data.SurfaceNormal = contact.normal;
        } else if (impulse > speed) {
            data.DamageForce = impulseForce;
            data.SurfaceNormal = impulseNormal;
        }
        // In a lasting contact the force may point out of the car. Turning it round makes the dent
        // go inwards; the normal turns with it, so the product of the two that Strength uses keeps
        // its sign.
        if (fromStayCollistion && Vec3::Dot(data.DamageForce, contact.point - centre) > 0.0f) {
            data.DamageForce = -data.DamageForce;
            data.SurfaceNormal = -data.SurfaceNormal;
        }
        data.DamagePoint = contact.point;
        data.MassFactor = massFactor;
        // Shares the part damage among the contacts, a third each for three. DoSetDamage applies
        // it only to damageable objects; dents, pushes and detach forces are not divided.
        data.DamageMultiplier = 1.0f / static_cast<float>(n);
        DamageQueue.push_back(data);
        if (EnableLogAndGizmo) RecordGizmo(data.DamagePoint, data.SurfaceNormal, data.DamageForce);
    }
    if (EnableLogAndGizmo) {
        if (!fromStayCollistion || speed > impulse)
            engine::Log::Info("relativeVelocity {}", speed);
        else
            engine::Log::Info("impuls {}", impulse);
    }
    // The queue is worked from the front, so older impacts go first and some of the new ones may
    // be left for the next physics step.
    if (!fromStayCollistion) CheckDamageQueue();
}

// Several impacts share one finalize, because uploading vertices, normals and colliders costs far
// more than adding another dent. The flag may also come from a direct DoSetDamage call, whose
// result is then uploaded here.
void VehicleDamageController::CheckDamageQueue() {
    for (int taken = 0; !DamageQueue.empty() && taken < MaxContactPoints; ++taken) {
        const DamageData data = DamageQueue.front();
        DamageQueue.pop_front();
        DoSetDamage(data);
    }
    if (NeedFinalizeInThisFrame) {
        FinalizeDamage();
        NeedFinalizeInThisFrame = false;
    }
}

// DoSetDamage reads the curve and divides by MaxCollisionMagnitude, so both are checked before any
// work. Each complaint is logged once per object, but the impact is refused every time.
bool VehicleDamageController::SettingsUsable() {
    if (DamageDistanceCurve.length() == 0) {
        if (!warnedNoCurve_)
            engine::Log::Error("'{}': no DamageDistanceCurve set; impacts are not applied",
                               gameObject()->name);
        warnedNoCurve_ = true;
        return false;
    }
    if (!(MaxCollisionMagnitude > 0.0f)) {
        if (!warnedNoMagnitude_)
            engine::Log::Error(
                "'{}': MaxCollisionMagnitude must be above 0; impacts are not applied",
                gameObject()->name);
        warnedNoMagnitude_ = true;
        return false;
    }
    return true;
}

// Changes only the working vertices and the collected part damage; nothing shows on the meshes
// until FinalizeDamage. Movable and detachable parts are the exception, as they are told at once.
void VehicleDamageController::DoSetDamage(const DamageData& data) {
    if (!SettingsUsable()) return;
    const Vec3 f = impact::ClampLength(data.DamageForce, MaxCollisionMagnitude);
    const float length = f.Magnitude();
    const Vec3 dir = length > impact::kTiny ? f / length : Vec3();
    const Vec3 toCentreVec = CenterPoint() - data.DamagePoint;
    const float toCentreLen = toCentreVec.Magnitude();
    const Vec3 toCentre = toCentreLen > impact::kTiny ? toCentreVec / toCentreLen : Vec3();
    const float k = impact::Strength(data.SurfaceNormal, dir, toCentre);
    // Drops grazing and outward hits: a facing of 0.05 at right angles to the centre gives 0.05 x
    // 1 x 0.3 = 0.015 and ends here.
    if (k <= 0.02f) return;

    // With the defaults a force of length 20 gives a radius of 3 x 20 / 50 = 1.2, and the cap of
    // 50 gives 3. A light opponent shrinks the radius through MassFactor, while the depth of the
    // dent is not scaled by it.
    const float force = length * DamageFactor * data.MassFactor;
    const float radius = MaxDeformRadiusInMaxMag * force / MaxCollisionMagnitude;
    const float r2 = radius * radius;
    // Sets the depth: the strongest k of 0.6 gives 0.006, times the DeformMultiplier of 0.3 is
    // 0.0018, so a force of 50 moves a vertex by 0.09 before curve and noise.
    const float scale = DamageFactor * k * 0.01f;

    for (DamageMeshData& record : DamageableMeshes) {
        if (!record.transform || !record.mesh) continue;
        impact::Dent dent;
        dent.point = record.transform->InverseTransformPoint(data.DamagePoint);
        // A cheap test that spares the vertex scan for meshes out of reach. It relies on the
        // bounds that FinalizeDamage and the restore keep up to date.
        engine::Bounds reach = record.mesh->bounds();
        reach.Expand(radius);
        if (!reach.Contains(dent.point)) continue;
        dent.offset = record.transform->InverseTransformDirection(f) * (scale * DeformMultiplier);
        dent.radius = radius;
        dent.useNoise = UseNoise;
        dent.noiseSize = static_cast<float>(NoiseSize);
        // Works on the vertices as earlier impacts left them, so dents of one pass add up.
        impact::ApplyDent(dent, DamageDistanceCurve, record.Verts, moved_);
        if (moved_.empty()) continue;
        record.Damaged = true;
        record.normals.MarkMoved(moved_);
    }

    for (DamageableObjectData& collector : DamageableObjects) {
        Vexa::DamageableObject* object = collector.DamageableObject.Get();
        // Parts without health left take no further damage until they are restored.
        if (!object || object->Health <= 0.0f) continue;
        const Vec3 q = object->transform()->TransformPoint(object->LocalCenterPoint());
        const float d2 = (q - data.DamagePoint).SqrMagnitude();
        // Inside this test r2 is above 0, as d2 cannot be negative, so the division is sound even
        // for a zero radius. The same holds for the two loops below.
        if (d2 < r2)
            collector.TrySetMaxDamage(force * DamageDistanceCurve.Evaluate(d2 / r2) * k *
                                      data.DamageMultiplier);
    }

    // Pushed right away rather than collected, so several impacts in one pass shift a part several
    // times. The force is turned into the part's own axes, as MoveObject expects.
    for (auto& ref : MoveObjects) {
        MoveableDO* part = ref.Get();
        if (!part || part->Health <= 0.0f) continue;
        const Vec3 q = part->transform()->TransformPoint(part->LocalCenterPoint());
        const float d2 = (q - data.DamagePoint).SqrMagnitude();
        if (d2 < r2)
            part->MoveObject(part->transform()->InverseTransformDirection(f) * scale *
                             DamageDistanceCurve.Evaluate(d2 / r2) * DeformMultiplier);
    }

    for (auto& ref : DetachableObjects) {
        DetachableObject* part = ref.Get();
        if (!part) continue;
        const Vec3 p = part->transform()->InverseTransformPoint(data.DamagePoint);
        // The distance is measured in the part's local space, and each check point in reach
        // reports its own force, so one impact can call SetDamageForce more than once.
        for (const Vec3& c : part->DamageCheckPoints) {
            const float d2 = (c - p).SqrMagnitude();
            if (d2 < r2) part->SetDamageForce(force * k * DamageDistanceCurve.Evaluate(d2 / r2));
        }
    }

    OnDamageAction.SafeInvoke(data);
    // Set even when no mesh was in reach, since parts may have collected damage that still has to
    // be applied.
    NeedFinalizeInThisFrame = true;
}

// Uploads the records marked as damaged since the last pass, then lets the collectors apply what
// they gathered.
void VehicleDamageController::FinalizeDamage() {
    for (DamageMeshData& record : DamageableMeshes) {
        if (!record.Damaged) continue;
        record.Damaged = false;
        if (!record.mesh) continue;
        record.mesh->SetVertices(record.Verts);
        if (CalculateNormals) {
            // Records made from a collider alone never built their local normals, so their count
            // of 0 differs and they take the full recompute.
            if (record.normals.vertexCount() == record.mesh->vertexCount())
                record.normals.Refresh(*record.mesh);
            else
                record.mesh->RecalculateNormals();
        }
        // Needed with CalculateNormals off as well, or the marks would pile up with every dent.
        record.normals.Clear();
        // The next impact's reach test reads these bounds, so they have to follow the dented
        // shape.
        record.mesh->RecalculateBounds();
        if (record.meshCollider)
            record.meshCollider->SetMesh(record.mesh->vertices(), record.ColliderTriangles);
    }
    // Destroyed objects are skipped by their collectors.
    for (DamageableObjectData& collector : DamageableObjects) collector.ApplyDamage();
}

// A restore already under way reads the speed and curve in every frame of its vertex blend, so
// copied values take effect in the middle of it.
void VehicleDamageController::CopySettings(const VehicleDamageController& other) {
    DamageFactor = other.DamageFactor;
    MaxCollisionMagnitude = other.MaxCollisionMagnitude;
    MaxImpulseMagnitude = other.MaxImpulseMagnitude;
    MaxDeformRadiusInMaxMag = other.MaxDeformRadiusInMaxMag;
    DeformMultiplier = other.DeformMultiplier;
    DamageDistanceCurve = other.DamageDistanceCurve;
    MaxContactPoints = other.MaxContactPoints;
    MaxDamageQueueCount = other.MaxDamageQueueCount;
    UseNoise = other.UseNoise;
    NoiseSize = other.NoiseSize;
    CalculateNormals = other.CalculateNormals;
    MoveCarWhileRestoring = other.MoveCarWhileRestoring;
    SmoothMeshRestore = other.SmoothMeshRestore;
    SmoothRestoreSpeed = other.SmoothRestoreSpeed;
    // Rebuilt from the other curve's keys alone.
    SmoothRestoreCurve = engine::AnimationCurve(other.SmoothRestoreCurve.keys());
}

// Compares the working vertices, so dents not yet uploaded count too. The squared limit of 1e-12
// means a shift of more than 0.000001, which keeps rounding remains out of the count.
int VehicleDamageController::VerticesMoved() const {
    int moved = 0;
    for (const DamageMeshData& record : DamageableMeshes)
        for (size_t i = 0; i < record.Verts.size() && i < record.InitialVerts.size(); ++i)
            if ((record.Verts[i] - record.InitialVerts[i]).SqrMagnitude() > 1e-12f) ++moved;
    return moved;
}

}  // namespace Vexa
