/*
 * Throws any rigidbody that hits the wall by overwriting its velocity. Awake fixes one launch
 * direction from the two markers, and each collision blends it with the direction from the body's
 * own position to the target. When a PlayerStunt sits above or below the body in the hierarchy,
 * the hit also calls FellOut on the stunt manager.
 */
#include "game/world/BouncyShield.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/modes/PlayerStunt.h"
#include "game/modes/StuntManager.h"
#include "game/world/WorldReport.h"

void BouncyShield::Reflect(engine::TypeBuilder<BouncyShield>& t) {
    t.Field("fromDirection", &BouncyShield::fromDirection)
        .Field("toDirection", &BouncyShield::toDirection);
}

void BouncyShield::Awake() {
    WorldReport::Register();
    const engine::Vec3 from = fromDirection ? fromDirection->position() : transform()->position();
    laucnhDir = toDirection ? (toDirection->position() - from).Normalized() : engine::Vec3();
}

engine::Vec3 BouncyShield::KickVelocity(const engine::Vec3& at) const {
    engine::Vec3 d = toDirection ? (toDirection->position() - at).Normalized() : engine::Vec3();
    // With gravity at -9.81, g is 8.81 and the upward speed is 35 + 5 * 8.81 = 79.05. The target's
    // height adds nothing directly; the directions feed only x and z.
    const float g = std::fabs(engine::Physics::gravity().y + 1.0f);
    return {35.0f * (1.75f * laucnhDir.x + d.x / 1.2f), 35.0f + 5.0f * g,
            35.0f * (1.75f * laucnhDir.z + d.z / 1.2f)};
}

void BouncyShield::OnCollisionEnter(const engine::Collision& collision) {
    engine::Rigidbody* body = collision.rigidbody();
    if (!body) return;
    const engine::Vec3 v = KickVelocity(body->position());
    body->SetVelocity(v);
    ++kicks_;
    lastSpeed_ = v.Magnitude();
    if (body->GetComponentInParent<PlayerStunt>() || body->GetComponentInChildren<PlayerStunt>())
        if (StuntManager* stunts = StuntManager::Instance.Get()) stunts->FellOut();
}

ENGINE_REGISTER(BouncyShield)
