#pragma once
// ObjectGroundEntity: one fixed surface for the whole object.
#include "game/vehicle/GroundType.h"
#include "game/vehicle/IGroundEntity.h"

namespace Vexa {

class ObjectGroundEntity : public IGroundEntity {
    ENGINE_TYPE(ObjectGroundEntity, Vexa::IGroundEntity)
    Vexa::GroundType GroundType = Vexa::GroundType::Default;

    const GroundConfig* GetGroundConfig(const engine::Vec3& position) override;
};

}  // namespace Vexa
