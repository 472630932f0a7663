/*
 * Stores the rigid body passed to SetPlayer in rb and reflects no fields.
 */
#include "game/presentation/CarSpeedVFX.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Rigidbody.h"

void CarSpeedVFX::Reflect(engine::TypeBuilder<CarSpeedVFX>&) {}

void CarSpeedVFX::SetPlayer(engine::Rigidbody* playerRB) {
    rb = playerRB;
}

ENGINE_REGISTER(CarSpeedVFX)
