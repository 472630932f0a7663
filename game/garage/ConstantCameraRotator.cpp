/*
 * Advances the object's turn a little on each update; multiplying by the frame's delta time keeps
 * the speed the same at any frame rate.
 */
#include "game/garage/ConstantCameraRotator.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ConstantCameraRotator::Reflect(engine::TypeBuilder<ConstantCameraRotator>& t) {
    t.Field("_rotationSpeed", &ConstantCameraRotator::_rotationSpeed);
}

ENGINE_REGISTER(ConstantCameraRotator)

void ConstantCameraRotator::Update() {
    transform()->Rotate(engine::Vec3::Up(), 50.0f * _rotationSpeed * engine::Time::deltaTime());
}
