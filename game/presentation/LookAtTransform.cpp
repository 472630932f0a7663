/*
 * Aims the object at its target by writing its local rotation in LateUpdate, and leaves that
 * rotation alone when there is no target.
 */
#include "game/presentation/LookAtTransform.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

void LookAtTransform::Reflect(engine::TypeBuilder<LookAtTransform>& t) {
    t.Field("TargetTransform", &LookAtTransform::TargetTransform)
        .Field("LocalPositionOffset", &LookAtTransform::LocalPositionOffset)
        .Field("RotationOffset", &LookAtTransform::RotationOffset)
        .Field("ParentTransform", &LookAtTransform::ParentTransform);
}

void LookAtTransform::LateUpdate() {
    if (!TargetTransform) return;
    engine::Transform* self = transform();
    engine::Vec3 d = TargetTransform->position() - self->position();
    // In the parent's axes; an object at the root uses the world's.
    if (engine::Transform* parent = self->parent()) d = parent->InverseTransformDirection(d);
    d = d + LocalPositionOffset;
    // Within about 0.00001 units there is no usable direction, so the last rotation stays.
    if (d.SqrMagnitude() < 1e-10f) return;
    // Multiplied on the right, RotationOffset turns about the already aimed axes.
    self->SetLocalRotation(engine::Quat::LookRotation(d, engine::Vec3::Up()) *
                           engine::Quat::Euler(RotationOffset));
}

ENGINE_REGISTER(LookAtTransform)
