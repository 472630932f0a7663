/*
 * Keeps a rigid body shuttling between two points. Start fixes both ends in world space, puts the
 * body at the first and aims at the second; FixedUpdate then steps toward the target and swaps
 * ends on arrival.
 */
#include "game/vehicle/MoveRB.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace Vexa {

using engine::Vec3;

void MoveRB::Reflect(engine::TypeBuilder<MoveRB>& t) {
    t.Field("StartPosition", &MoveRB::StartPosition)
        .Field("EndPosition", &MoveRB::EndPosition)
        .Field("Speed", &MoveRB::Speed)
        .Field("UseRBMovePosition", &MoveRB::UseRBMovePosition);
}

void MoveRB::Start() {
    // Converted once, so a parent that moves later does not carry the path along.
    if (engine::Transform* parent = transform()->parent()) {
        GlobalStartPosition = parent->TransformPoint(StartPosition);
        GlobalEndPosition = parent->TransformPoint(EndPosition);
    } else {
        GlobalStartPosition = StartPosition;
        GlobalEndPosition = EndPosition;
    }
    RB = GetComponent<engine::Rigidbody>();
    if (!RB) {
        engine::Log::Error("[{}] MoveRB: no Rigidbody on the object; it stays put",
                           gameObject()->name);
        SetEnabled(false);
        return;
    }
    RB->MovePosition(GlobalStartPosition);
    TargetPosition = GlobalEndPosition;
}

void MoveRB::FixedUpdate() {
    engine::Rigidbody* rb = RB.Get();
    if (!rb) return;
    const Vec3 position = rb->position();
    // The limit is on the squared distance, so it means 1e-5 units. MoveTowards never overshoots,
    // which lets the body land on the target and the swap trigger.
    if ((position - TargetPosition).SqrMagnitude() < 1e-10f)
        TargetPosition = (TargetPosition - GlobalStartPosition).SqrMagnitude() < 1e-10f
                             ? GlobalEndPosition
                             : GlobalStartPosition;
    // At Speed 10 and a 0.02 s step the body advances 0.2 units.
    const Vec3 next =
        Vec3::MoveTowards(position, TargetPosition, Speed * engine::Time::fixedDeltaTime());
    if (UseRBMovePosition)
        rb->MovePosition(next);
    else
        rb->SetPosition(next);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::MoveRB)
