/*
 * Turns drag events into camera look, and turns objects by a step scaled with frame time, so their
 * speed doesn't depend on the frame rate.
 */
#include "game/world/Rotators.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "game/world/FreeCamController.h"

void UIRotator::Reflect(engine::TypeBuilder<UIRotator>& t) {
    t.Field("fcc", &UIRotator::fcc);
}

void UIRotator::OnDrag(const engine::PointerEventData& e) {
    // A drag delta of 100 is passed on as 2.
    if (fcc) fcc->RotateCam(e.delta.x / 50.0f, e.delta.y / 50.0f);
}

void UIRotator::OnEndDrag(const engine::PointerEventData&) {
    if (fcc) fcc->camRotation = engine::Vec2::Zero();
}

void SpinTransform::Reflect(engine::TypeBuilder<SpinTransform>& t) {
    t.Field("Speed", &SpinTransform::Speed).Field("spinVector", &SpinTransform::spinVector);
}

void SpinTransform::Update() {
    const engine::Vec3 e = spinVector * (Speed * engine::Time::deltaTime());
    // Multiplying on the right turns the object about its own axes, not its parent's. With Speed
    // 90 about y, a 0.02 s frame adds 1.8 degrees.
    transform()->SetLocalRotation(transform()->localRotation() * engine::Quat::Euler(e));
}

void Cam::Reflect(engine::TypeBuilder<Cam>& t) {
    t.Field("speed", &Cam::speed);
}

void Cam::Update() {
    // Degrees per second: the default 0.5 takes 720 s for a full turn.
    const float deg = speed * engine::Time::deltaTime();
    transform()->SetLocalRotation(transform()->localRotation() *
                                  engine::Quat::Euler(0.0f, deg, 0.0f));
}

ENGINE_REGISTER(UIRotator)
ENGINE_REGISTER(SpinTransform)
ENGINE_REGISTER(Cam)
