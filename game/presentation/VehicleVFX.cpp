/*
 * Turns wheel state and collision events into particles and trails. SetUp finds the controller in
 * a parent, subscribes to its events and creates a parent object for this vehicle's trails. Update
 * then walks the wheels, emits at most one tyre particle per wheel and starts, moves or releases
 * that wheel's trail. A released trail goes through a coroutine that lets it fade before it joins
 * the free list. Both collision handlers end in PlayCollisionParticles and so share one time
 * limit.
 */
#include "game/presentation/VehicleVFX.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/TrailRenderer.h"
#include "game/presentation/EffectsMath.h"
#include "game/vehicle/GroundConfig.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/Wheel.h"

namespace Vexa {

using engine::Mathf;
using engine::Vec3;

void CollissionParticles::Reflect(engine::RecordBuilder<CollissionParticles>& r) {
    r.Field("Particles", &CollissionParticles::Particles)
        .Field("CollisionLayer", &CollissionParticles::CollisionLayer)
        .Field("MinMagnitudeCollision", &CollissionParticles::MinMagnitudeCollision)
        .Field("MaxMagnitudeCollision", &CollissionParticles::MaxMagnitudeCollision);
}

void VehicleVFX::Reflect(engine::TypeBuilder<VehicleVFX>& t) {
    t.Field("MinTimeBetweenCollisions", &VehicleVFX::MinTimeBetweenCollisions)
        .Field("DefaultCollisionParticles", &VehicleVFX::DefaultCollisionParticles)
        .Field("CollisionParticlesList", &VehicleVFX::CollisionParticlesList)
        .Field("TrailRef", &VehicleVFX::TrailRef)
        .Field("DefaultIdleParticles", &VehicleVFX::DefaultIdleParticles)
        .Field("DefaultSlipParticles", &VehicleVFX::DefaultSlipParticles);
}

void VehicleVFX::Awake() {
    SetUp();
}

bool VehicleVFX::SetUp() {
    // TrailRef is the template that GetTrail copies, so it stays inactive itself; copies are
    // activated when handed out.
    if (TrailRef) TrailRef->gameObject()->SetActive(false);
    vehicle_ = GetComponentInParent<VehicleController>(true);
    VehicleController* vehicle = vehicle_.Get();
    if (!vehicle) {
        engine::Log::Error("[{}] VehicleVFX without VehicleController in parent",
                           gameObject()->name);
        return false;
    }
    // Passing `this` as the owner lets OnDestroy remove the handlers. Without that removal the
    // captured pointer would dangle once this component is gone.
    vehicle->CollisionAction.Add(
        [this](VehicleController* v, const engine::Collision& c) { PlayCollisionParticles(v, c); },
        this);
    vehicle->CollisionStayAction.Add(
        [this](VehicleController* v, const engine::Collision& c) { CollisionStay(v, c); }, this);
    vehicle->BeforeResetVehicleAction.Add([this] { ResetAllTrails(); }, this);
    // The holder is static and shared by all vehicles, so it is created just when the reference is
    // null. The object made next belongs to this vehicle alone.
    if (!EffectsHolder) EffectsHolder = engine::GameObject::Create("Effects Holder")->transform();
    engine::GameObject* own =
        engine::GameObject::Create("Effects for " + vehicle->gameObject()->name);
    parentForEffects_ = own->transform();
    own->transform()->SetParent(EffectsHolder.Get(), false);
    for (const engine::Ref<Wheel>& w : vehicle->Wheels)
        if (w) activeTrails_[w.Get()] = nullptr;
    return true;
}

void VehicleVFX::OnDestroy() {
    if (VehicleController* v = vehicle_.Get()) {
        v->CollisionAction.RemoveOwner(this);
        v->CollisionStayAction.RemoveOwner(this);
        v->BeforeResetVehicleAction.RemoveOwner(this);
    }
    // Released trails are parented under this object. The shared holder above it is left for other
    // vehicles.
    if (parentForEffects_) engine::Object::Destroy(parentForEffects_->gameObject());
}

// Null means either an unknown wheel or a wheel without a trail. Using find keeps the lookup from
// inserting an entry.
engine::TrailRenderer* VehicleVFX::ActiveTrail(const Wheel* wheel) const {
    auto it = activeTrails_.find(wheel);
    return it == activeTrails_.end() ? nullptr : it->second.Get();
}

void VehicleVFX::Update() {
    VehicleController* vehicle = vehicle_.Get();
    if (!vehicle) return;
    // One random value is drawn per frame and shared by all wheels of the vehicle.
    const float r = engine::Random::Presentation().Value();
    for (const engine::Ref<Wheel>& w : vehicle->Wheels)
        if (w) UpdateWheel(w.Get(), r);
}

void VehicleVFX::UpdateWheel(Wheel* wheel, float r) {
    VehicleController* vehicle = vehicle_.Get();
    const bool slip = wheel->HasForwardSlip() || wheel->HasSideSlip();
    const GroundConfig* ground = wheel->CurrentGroundConfig();
    if (!wheel->IsDead() && ground && wheel->IsGrounded() && vehicle->VehicleIsVisible()) {
        // The ground's own emitter comes first, then the default for the same slip state. With
        // neither, the wheel emits nothing.
        engine::ParticleSystem* ps =
            slip ? ground->SlipParticles.Get() : ground->IdleParticles.Get();
        if (!ps) ps = slip ? DefaultSlipParticles.Get() : DefaultIdleParticles.Get();
        if (ps) {
            const engine::WheelCollider* collider = wheel->WheelCollider();
            // Rim speed from revolutions per minute: 2 * pi * radius * rpm / 60. A radius of 0.3
            // at 600 rpm gives about 18.85 per second, and fabs makes reverse rotation count the
            // same.
            const float wheelSpeed =
                collider ? collider->radius * Mathf::PI * std::fabs(collider->rpm()) / 30.0f : 0.0f;
            const float k = EffectsMath::WheelParticleFactor(
                r, ground->TemperatureDependent, wheel->WheelTemperature(), ground->SpeedDependent,
                vehicle->CurrentSpeed(), wheelSpeed);
            // The factor scales both size and lifetime below, so zero or less means no particle at
            // all.
            if (k > 0.0f) {
                const engine::WheelHit& hit = wheel->GetHit();
                const engine::Rigidbody* body = vehicle->GetComponent<engine::Rigidbody>();
                engine::EmitParams p;
                // The height comes from the ground contact, while x and z follow the wheel.
                p.position = Vec3(wheel->Position.x, hit.point.y, wheel->Position.z);
                p.velocity = hit.sidewaysDir * hit.sidewaysSlip - hit.forwardDir * hit.forwardSlip +
                             (body ? body->velocity() : Vec3::Zero());
                p.startSize = EffectsMath::ParticleStartSize(k, ps->main.startSize);
                p.startLifetime = k * ps->main.startLifetime;
                p.startColor = ps->main.startColor;
                ps->Emit(p, 1);
            }
        }
    }
    // Trails need neither a ground config nor a visible vehicle, unlike the particles above, so a
    // car out of view still leaves marks while it slips.
    const bool draw = slip && !wheel->IsDead() && !wheel->StopEmitFX && wheel->IsGrounded();
    UpdateTrail(wheel, draw);
}

// Compares the wanted state with the wheel's current trail: start one, move it along, or release
// it. A trail whose reference has become null is replaced on the next drawing frame.
void VehicleVFX::UpdateTrail(Wheel* wheel, bool draw) {
    if (!TrailRef) return;
    engine::Ref<engine::TrailRenderer>& active = activeTrails_[wheel];
    const engine::WheelCollider* collider = wheel->WheelCollider();
    const Vec3 viewPos = wheel->WheelView ? wheel->WheelView->position() : wheel->Position;
    // Goes from the wheel's centre down to the tread, then slightly up so the trail lies above the
    // ground. With a radius of 0.35 the offset along the wheel's up axis is 0.05 - 0.35 = -0.30.
    const Vec3 p = viewPos + wheel->transform()->up() *
                                 (OffsetHitHeightForTrail - (collider ? collider->radius : 0.0f));
    if (draw && !active) {
        engine::TrailRenderer* trail = GetTrail(p);
        trail->transform()->SetParent(wheel->transform(), true);
        active = trail;
    } else if (draw) {
        active->transform()->SetPosition(p);
    } else if (active) {
        SetTrailAsFree(active.Get());
        active = nullptr;
    }
}

engine::TrailRenderer* VehicleVFX::GetTrail(const Vec3& position) {
    engine::TrailRenderer* trail = nullptr;
    // Trails can be destroyed while they wait in the list, so null references are dropped until a
    // live one turns up. If none does, the template is copied.
    while (!trail && !freeTrails_.empty()) {
        trail = freeTrails_.front().Get();
        freeTrails_.pop_front();
    }
    if (!trail) {
        engine::GameObject* copy =
            engine::Instantiate(TrailRef->gameObject(), parentForEffects_.Get());
        copy->name = "Trail";
        trail = copy->GetComponent<engine::TrailRenderer>();
    }
    trail->transform()->SetPosition(position);
    trail->gameObject()->SetActive(true);
    trail->emitting = true;
    // Clearing has to follow the move, or a reused trail could draw a line from its old place to
    // the new one.
    trail->Clear();
    return trail;
}

void VehicleVFX::SetTrailAsFree(engine::TrailRenderer* trail) {
    if (!trail) return;
    StartCoroutine(Release(trail));
}

engine::Routine VehicleVFX::Release(engine::Ref<engine::TrailRenderer> trail) {
    if (!trail) co_return;
    // Leaving the wheel first keeps the fading trail from being carried along with the car.
    trail->transform()->SetParent(parentForEffects_.Get(), true);
    trail->emitting = false;
    // Waits for the trail's own fade time. The trail is not in the free list during the wait, so
    // GetTrail cannot hand it out while old marks still show.
    co_await engine::WaitForSeconds{trail->time};
    // The trail may have been destroyed during the wait, so the reference is tested again.
    if (!trail) co_return;
    trail->Clear();
    trail->gameObject()->SetActive(false);
    freeTrails_.push_back(trail);
}

// Runs from the controller's before-reset event. Clearing the entries makes a wheel that slips
// afterwards take another trail instead of stretching the old one.
void VehicleVFX::ResetAllTrails() {
    for (auto& [wheel, trail] : activeTrails_) {
        if (trail) SetTrailAsFree(trail.Get());
        trail = nullptr;
    }
}

void VehicleVFX::PlayCollisionParticles(VehicleController* vehicle,
                                        const engine::Collision& collision) {
    if (!vehicle || !vehicle->VehicleIsVisible()) return;
    const float now = engine::Time::time();
    if (now - lastCollisionTime_ < MinTimeBetweenCollisions) return;
    if (collision.contactCount() == 0) return;  // nowhere to show it
    // The time is stored after the visibility and contact tests, so a collision refused by them
    // does not use up the interval.
    lastCollisionTime_ = now;
    const Vec3 v = collision.relativeVelocity();
    // Speed along the contact normal: an impact at 10, 60 degrees off the normal, gives 10 * 0.5 =
    // 5, and a pure scrape gives about 0.
    const float strength =
        v.Magnitude() * std::fabs(Vec3::Dot(v.Normalized(), collision.contacts().front().normal));
    const int layer = collision.collider() ? collision.collider()->gameObject()->layer() : -1;
    engine::ParticleSystem* emitter = DefaultCollisionParticles.Get();
    for (const CollissionParticles& c : CollisionParticlesList) {
        // The first matching record wins. The range includes its minimum but not its maximum, so
        // with 5 to 10 followed by 10 to 20, a strength of 10 takes the second.
        if (c.CollisionLayer.Contains(layer) && c.MinMagnitudeCollision <= strength &&
            strength < c.MaxMagnitudeCollision) {
            emitter = c.Particles.Get();
            break;
        }
    }
    if (!emitter) return;
    // The one chosen emitter is moved to each contact point in turn and played there.
    for (const engine::ContactPoint& contact : collision.contacts()) {
        emitter->transform()->SetPosition(contact.point);
        emitter->Play(true);
    }
}

void VehicleVFX::CollisionStay(VehicleController* vehicle, const engine::Collision& collision) {
    if (!vehicle || vehicle->CurrentSpeed() < 1.0f) return;
    if (const engine::Rigidbody* other = collision.rigidbody()) {
        const engine::Rigidbody* own = vehicle->GetComponent<engine::Rigidbody>();
        const Vec3 ownVelocity = own ? own->velocity() : Vec3::Zero();
        // Compares squared speeds, so 25 means a relative speed of 5: a difference of 4 (16) is
        // ignored and 6 (36) passes. Cars pushing along together thus make no impact effect.
        // Without another rigidbody, the speed test above is the sole filter.
        if ((ownVelocity - other->velocity()).SqrMagnitude() <= 25.0f) return;
    }
    PlayCollisionParticles(vehicle, collision);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::VehicleVFX)
