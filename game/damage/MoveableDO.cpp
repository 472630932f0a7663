/*
 * Remembers the part's local position at creation, lets impacts shift it, and returns to it on
 * restore.
 */
#include "game/damage/MoveableDO.h"

#include "engine/core/Reflect.h"

namespace Vexa {

void MoveableDO::Reflect(engine::TypeBuilder<MoveableDO>&) {}

void MoveableDO::Awake() {
    DamageableObject::Awake();
    InitialPos = transform()->localPosition();
}

// Offsets add up over repeated calls and, like localPosition itself, are measured in the parent's
// space.
void MoveableDO::MoveObject(const engine::Vec3& damageVelocity) {
    transform()->SetLocalPosition(transform()->localPosition() + damageVelocity);
}

void MoveableDO::RestoreObject() {
    DamageableObject::RestoreObject();
    transform()->SetLocalPosition(InitialPos);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::MoveableDO)
