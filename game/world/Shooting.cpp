/*
 * Fires shots from a gun, ages bullets out and turns desktop input into trigger pulls. TryShoot
 * checks the reload clock and hands over to Shoot, which fires without checking it and restarts
 * it, so both ways of firing share nextShotTime. Off mobile, Awake puts a ShootingDesktopInput on
 * the gun's own object, and its Update picks one of the two calls each frame. A Bullet runs a
 * single coroutine from Start that waits, shrinks the object and destroys it.
 */
#include "game/world/Shooting.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/services/CursorLocker.h"
#include "game/services/PlatformDetector.h"

void Shooting::Reflect(engine::TypeBuilder<Shooting>& t) {
    t.Field("_bullet", &Shooting::_bullet)
        .Field("_reload", &Shooting::_reload)
        .Field("_startSpeed", &Shooting::_startSpeed)
        .Field("_firePoint", &Shooting::_firePoint)
        .Field("_shootHint", &Shooting::_shootHint)
        .Method("TryShoot", &Shooting::TryShoot)
        .Method("Shoot", &Shooting::Shoot);
}

void Shooting::Awake() {
    if (PlatformDetector::IsMobile()) return;
    gameObject()->AddComponent<ShootingDesktopInput>()->Shooting = this;
}

void Shooting::TryShoot() {
    if (engine::Time::unscaledTime() >= nextShotTime) Shoot();
}

void Shooting::Shoot() {
    if (_shootHint) _shootHint->SetActive(false);
    // The reload restarts before the template check, so a held trigger on a gun without a bullet
    // warns once per reload, not every frame. With _reload at 1, a shot at 10.0 s holds TryShoot
    // back until 11.0 s.
    nextShotTime = engine::Time::unscaledTime() + _reload;
    engine::Transform* point = _firePoint ? _firePoint.Get() : transform();
    if (!_bullet) {
        engine::Log::Warning("Shooting on '{}' has no bullet template", gameObject()->name);
        return;
    }
    engine::GameObject* shot =
        engine::Instantiate(_bullet.Get(), point->position(), point->rotation());
    // Only shots that really spawned are counted. One without a Rigidbody still counts, but gets
    // no launch speed.
    if (!shot) return;
    ++shots_;
    ++totalShots_;
    if (auto* body = shot->GetComponent<engine::Rigidbody>())
        body->SetVelocity(point->forward() * _startSpeed);
}

void Bullet::Reflect(engine::TypeBuilder<Bullet>& t) {
    t.Field("_destroyTime", &Bullet::_destroyTime);
}

void Bullet::Start() {
    StartCoroutine(Live());
}

engine::Routine Bullet::Live() {
    co_await engine::WaitForSeconds(_destroyTime);
    // Every axis shrinks on its own and stops at the smallest size, so an uneven bullet never
    // turns inside out.
    for (;;) {
        const engine::Vec3 s = transform()->localScale();
        // The clamp below lands exactly on kGoneScale, so this test is sure to pass in the end.
        // Scale falls by 1 per game second: a bullet of scale 1 takes about 0.95 s to go.
        if (s.x <= kGoneScale && s.y <= kGoneScale && s.z <= kGoneScale) break;
        const float d = engine::Time::deltaTime();
        transform()->SetLocalScale({std::max(kGoneScale, s.x - d), std::max(kGoneScale, s.y - d),
                                    std::max(kGoneScale, s.z - d)});
        co_await engine::NextFrame{};
    }
    engine::Object::Destroy(gameObject());
}

void ShootingDesktopInput::Reflect(engine::TypeBuilder<ShootingDesktopInput>& t) {
    t.Field("Shooting", &ShootingDesktopInput::Shooting);
}

void ShootingDesktopInput::Update() {
    ::Shooting* gun = Shooting.Get();
    if (!gun) return;
    using engine::Input;
    using engine::KeyCode;
    // A fresh press fires even during the reload; holding goes through TryShoot. Returning here
    // keeps a mouse click in the same frame from firing a second shot.
    if (Input::GetKeyDown(KeyCode::Space)) {
        gun->Shoot();
        return;
    }
    if (Input::GetKey(KeyCode::Space)) gun->TryShoot();
    // A free cursor is needed for clicking, so only Space fires then.
    if (CursorLocker::UnlockCursorDuringGameplay) return;
    if (Input::GetMouseButtonDown(0))
        gun->Shoot();
    else if (Input::GetMouseButton(0))
        gun->TryShoot();
}

ENGINE_REGISTER(Shooting)
ENGINE_REGISTER(Bullet)
ENGINE_REGISTER(ShootingDesktopInput)
