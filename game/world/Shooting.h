#pragma once
// Shooting: a gun (on a car, a turret, the free camera) firing physical bullets from a fire
// point. The reload counts real time, so a held trigger fires at the same rate in slow motion.
// Bullet: a shot's life: it lies about, then shrinks away. ShootingDesktopInput: Space and the
// left mouse button drive a gun on desktops; phones bind an on-screen button to TryShoot.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

class Shooting : public engine::Behaviour {
    ENGINE_TYPE(Shooting, engine::Behaviour)

public:
    engine::Ref<engine::Template> _bullet;
    float _reload = 1.0f;  // real seconds between held shots
    float _startSpeed = 10.0f;
    engine::Ref<engine::Transform> _firePoint;
    engine::Ref<engine::GameObject> _shootHint;
    float nextShotTime = 0.0f;

    void Awake() override;
    void TryShoot();
    void Shoot();
    int ShotsFired() const { return shots_; }
    // Shots of every gun since the process started (the run report's `world.shots`).
    static int TotalShots() { return totalShots_; }

private:
    int shots_ = 0;
    static inline int totalShots_ = 0;
};

class Bullet : public engine::Behaviour {
    ENGINE_TYPE(Bullet, engine::Behaviour)

public:
    static constexpr float kGoneScale = 0.05f;
    float _destroyTime = 15.0f;  // game seconds before it starts to shrink

    void Start() override;

private:
    engine::Routine Live();
};

class ShootingDesktopInput : public engine::Behaviour {
    ENGINE_TYPE(ShootingDesktopInput, engine::Behaviour)

public:
    engine::Ref<::Shooting> Shooting;

    void Update() override;
};
