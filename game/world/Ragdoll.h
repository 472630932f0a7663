#pragma once
// Ragdoll: a crash-test dummy. Its limbs hold together until hit hard; `stick` pins a standing
// figure to what it stands on instead. HitSplatter: a limb's splatter, by the violence level.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

class Ragdoll : public engine::Behaviour {
    ENGINE_TYPE(Ragdoll, engine::Behaviour)

public:
    bool stick = false;

    void Start() override;
    void OnDestroy() override;
    void SetNewViolenceLevel(int newViolenceLevel);
    // A limb whose hold to its neighbour broke.
    bool IsBroken() const;
};

class HitSplatter : public engine::Behaviour {
    ENGINE_TYPE(HitSplatter, engine::Behaviour)

public:
    int impactToSpaltter = 10;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // Particles an impulse makes at a violence level (0 below the threshold, and at 0 and 1).
    static int SplatterFor(float impulse, int violenceLevel, int threshold);
    int Emitted() const { return emitted_; }

private:
    engine::Ref<engine::ParticleSystem> particleSys;
    int emitted_ = 0;
};
