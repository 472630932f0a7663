#pragma once
// MoveableDO: a damageable part that an impact can push out of place; restore puts it back
// where it was at creation.
#include "game/damage/DamageableObject.h"

namespace Vexa {

class MoveableDO : public DamageableObject {
    ENGINE_TYPE(MoveableDO, Vexa::DamageableObject)

    // Local position (relative to the parent) taken at creation.
    engine::Vec3 InitialPos;

    void Awake() override;
    void RestoreObject() override;
    // Adds an offset, given in the part's own local axes, to its local position.
    virtual void MoveObject(const engine::Vec3& damageVelocity);
};

}  // namespace Vexa
