/*
 * Answers every ground query with the config of one surface type, loaded from the scene and looked
 * up through GroundDetection, whatever the position asked about.
 */
#include "game/vehicle/ObjectGroundEntity.h"

#include "engine/core/Reflect.h"
#include "game/vehicle/GroundDetection.h"
#include "game/vehicle/GroundType.h"

namespace Vexa {

void ObjectGroundEntity::Reflect(engine::TypeBuilder<ObjectGroundEntity>& t) {
    t.Field("GroundType", &ObjectGroundEntity::GroundType);
}

const GroundConfig* ObjectGroundEntity::GetGroundConfig(const engine::Vec3&) {
    return GroundDetection::GetGroundConfig(GroundType);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::ObjectGroundEntity)
