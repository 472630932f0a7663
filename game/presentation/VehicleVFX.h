#pragma once
// VehicleVFX: the effects of a vehicle's wheels and body: dust or smoke at each tyre by ground
// and slip, skid trails behind slipping tyres (pooled and reused), and impact particles at
// the contacts of a collision.
#include <deque>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"

namespace engine {
class Collision;
class ParticleSystem;
class TrailRenderer;
class Transform;
template <class S>
class RecordBuilder;
}  // namespace engine

namespace Vexa {

class VehicleController;
class Wheel;

struct CollissionParticles {
    engine::Ref<engine::ParticleSystem> Particles;
    engine::LayerMask CollisionLayer;
    float MinMagnitudeCollision = 0.0f;
    float MaxMagnitudeCollision = 0.0f;

    static void Reflect(engine::RecordBuilder<CollissionParticles>& r);
};

class VehicleVFX : public engine::Behaviour {
    ENGINE_TYPE(VehicleVFX, engine::Behaviour)

    static constexpr float OffsetHitHeightForTrail = 0.05f;
    static inline engine::Ref<engine::Transform> EffectsHolder;

    float MinTimeBetweenCollisions = 0.1f;
    engine::Ref<engine::ParticleSystem> DefaultCollisionParticles;
    std::vector<CollissionParticles> CollisionParticlesList;
    engine::Ref<engine::TrailRenderer> TrailRef;
    // Tyre particles for grounds whose record names none.
    engine::Ref<engine::ParticleSystem> DefaultIdleParticles;
    engine::Ref<engine::ParticleSystem> DefaultSlipParticles;

    VehicleController* Vehicle() const { return vehicle_.Get(); }
    engine::TrailRenderer* ActiveTrail(const Wheel* wheel) const;
    int FreeTrailCount() const { return static_cast<int>(freeTrails_.size()); }
    engine::Transform* ParentForEffects() const { return parentForEffects_.Get(); }

    engine::TrailRenderer* GetTrail(const engine::Vec3& position);
    void SetTrailAsFree(engine::TrailRenderer* trail);
    void ResetAllTrails();
    void PlayCollisionParticles(VehicleController* vehicle, const engine::Collision& collision);
    void CollisionStay(VehicleController* vehicle, const engine::Collision& collision);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // Set-up at creation; false when there is no vehicle.
    virtual bool SetUp();

private:
    void UpdateWheel(Wheel* wheel, float r);
    void UpdateTrail(Wheel* wheel, bool draw);
    engine::Routine Release(engine::Ref<engine::TrailRenderer> trail);

    engine::Ref<VehicleController> vehicle_;
    std::map<const Wheel*, engine::Ref<engine::TrailRenderer>> activeTrails_;
    std::deque<engine::Ref<engine::TrailRenderer>> freeTrails_;
    engine::Ref<engine::Transform> parentForEffects_;
    float lastCollisionTime_ = 0.0f;
};

}  // namespace Vexa
