#include "game/world/LevelBounds.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Material.h"
#include "engine/render/mesh/Primitives.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/Wheel.h"

using engine::Vec3;

namespace {

// How often a safe spot is taken while the car drives; the spot a car is put back on is the
// one before the newest, so it lies this far (up to twice this) back from the brink.
constexpr float kRememberEvery = 0.6f;
// How long a new car can go unseen (a car falls about 0.2 m in that time).
constexpr float kFindCarsEvery = 0.2f;
// Put back this far above the remembered spot, so the wheels settle onto the ground.
constexpr float kDropHeight = 0.3f;

bool OnAllWheels(const Vexa::VehicleController& car) {
    if (car.Wheels.empty()) return car.VehicleIsGrounded();
    for (const auto& wheel : car.Wheels)
        if (wheel && !wheel->IsGrounded()) return false;
    return true;
}

float Yaw(const engine::Transform& t) {
    const Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

}  // namespace

void LevelBounds::Reflect(engine::TypeBuilder<LevelBounds>& t) {
    t.Field("Center", &LevelBounds::Center)
        .Field("Size", &LevelBounds::Size)
        .Field("FloorY", &LevelBounds::FloorY)
        .Field("WallHeight", &LevelBounds::WallHeight)
        .Field("WallThickness", &LevelBounds::WallThickness)
        .Field("WallMaterial", &LevelBounds::WallMaterial)
        .Field("OutsideMargin", &LevelBounds::OutsideMargin)
        .ExecutionOrder(-50);
}

void LevelBounds::Awake() {
    if (!Instance.Claim(this))
        engine::Log::Warning(
            "LevelBounds: a second one in the scene ('{}'); the first one keeps "
            "the cars",
            gameObject()->name);
    if (Instance.Get() == this)
        reportSection_ = engine::RunReport::AddSection(
            "level_bounds", [this](nlohmann::json& out) { out["put_backs"] = putBacks_; });
    if (!(Size.x > 0.0f) || !(Size.y > 0.0f)) {
        engine::Log::Error("LevelBounds: Size must be positive (got {} x {}); using 500 x 500",
                           Size.x, Size.y);
        Size = {500.0f, 500.0f};
    }
}

void LevelBounds::Start() {
    BuildWalls();
}

void LevelBounds::OnDestroy() {
    if (reportSection_ >= 0) engine::RunReport::RemoveSection(reportSection_);
    reportSection_ = -1;
    Instance.Release(this);
}

void LevelBounds::BuildWalls() {
    if (!(WallHeight > 0.0f)) return;
    const float t = std::max(WallThickness, 0.1f);
    engine::Material* material =
        WallMaterial.empty() ? nullptr : engine::Assets::Load<engine::Material>(WallMaterial);
    if (!WallMaterial.empty() && !material)
        engine::Log::Warning("LevelBounds: no material '{}'; the walls are not drawn",
                             WallMaterial);
    const float hx = 0.5f * Size.x, hz = 0.5f * Size.y, y = Center.y + 0.5f * WallHeight;
    struct Side {
        const char* name;
        Vec3 position, size;
    } sides[4] = {
        {"Bound north", Vec3(Center.x, y, Center.z + hz + 0.5f * t),
         Vec3(Size.x + 2 * t, WallHeight, t)},
        {"Bound south", Vec3(Center.x, y, Center.z - hz - 0.5f * t),
         Vec3(Size.x + 2 * t, WallHeight, t)},
        {"Bound east", Vec3(Center.x + hx + 0.5f * t, y, Center.z), Vec3(t, WallHeight, Size.y)},
        {"Bound west", Vec3(Center.x - hx - 0.5f * t, y, Center.z), Vec3(t, WallHeight, Size.y)},
    };
    const int layer = engine::Layers::NameToLayer("Prop");
    for (const Side& s : sides) {
        engine::GameObject* wall = engine::GameObject::Create(s.name, transform());
        if (layer >= 0) wall->SetLayer(layer);
        wall->transform()->SetPosition(s.position);
        wall->AddComponent<engine::BoxCollider>()->SetSize(s.size);
        if (!material) continue;
        engine::BoxOptions box;
        box.size = s.size;
        wall->AddComponent<engine::MeshFilter>()->SetMesh(engine::BuildBox(box));
        wall->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
}

bool LevelBounds::IsOutside(const Vec3& p) const {
    if (p.y < FloorY) return true;
    return std::fabs(p.x - Center.x) > 0.5f * Size.x + OutsideMargin ||
           std::fabs(p.z - Center.z) > 0.5f * Size.y + OutsideMargin;
}

void LevelBounds::Remember(Vexa::VehicleController& car, Track& track, float now) {
    const engine::Transform& t = *car.transform();
    if (!track.known) {
        // The first sight of a car is its start: good enough until it has driven a little.
        track.position = track.latest = t.position();
        track.yaw = track.latestYaw = Yaw(t);
        track.latestTime = now;
        track.known = true;
        return;
    }
    const bool safe = t.up().y > 0.9f && OnAllWheels(car) && !IsOutside(t.position());
    if (!safe || now - track.latestTime < kRememberEvery) return;
    track.position = track.latest;
    track.yaw = track.latestYaw;
    track.latest = t.position();
    track.latestYaw = Yaw(t);
    track.latestTime = now;
}

void LevelBounds::PutBack(Vexa::VehicleController& car) {
    Track& track = tracks_[&car];
    if (track.car.Get() != &car) {
        track = Track{};
        track.car = &car;
    }
    engine::Transform& t = *car.transform();
    if (!track.known) {
        track.position = Vec3(Center.x, Center.y, Center.z);
        track.yaw = 0.0f;
        track.known = true;
    }
    const Vec3 from = t.position();
    car.BeforeResetVehicleAction.SafeInvoke();
    const Vec3 position = track.position + Vec3::Up() * kDropHeight;
    const engine::Quat rotation = engine::Quat::Euler(0.0f, track.yaw, 0.0f);
    t.SetPosition(position);
    t.SetRotation(rotation);
    if (engine::Rigidbody* rb = car.RB()) {
        rb->SetVelocity(Vec3());
        rb->SetAngularVelocity(Vec3());
        rb->SetPosition(position);
        rb->SetRotation(rotation);
    }
    // The spot is fresh again: the next one is taken once the car has settled.
    track.latest = track.position;
    track.latestYaw = track.yaw;
    track.latestTime = engine::Time::time();
    ++putBacks_;
    engine::Log::Info(
        "LevelBounds: '{}' left the level at ({:.1f}, {:.1f}, {:.1f}); put back at ({:.1f}, "
        "{:.1f}, {:.1f})",
        car.gameObject()->name, from.x, from.y, from.z, position.x, position.y, position.z);
    car.AfterResetVehicleAction.SafeInvoke();
}

void LevelBounds::FixedUpdate() {
    if (Instance.Get() != this) return;
    const float now = engine::Time::time();
    // Looking every car up walks the whole scene, so the list is kept and looked up again
    // only now and then, or as soon as one of its cars is gone.
    const bool stale = now < carsFoundAt_ || now - carsFoundAt_ >= kFindCarsEvery ||
                       std::any_of(cars_.begin(), cars_.end(), [](const auto& c) { return !c; });
    if (stale) {
        cars_.clear();
        for (Vexa::VehicleController* car :
             engine::FindObjectsOfType<Vexa::VehicleController>(true))
            cars_.emplace_back(car);
        carsFoundAt_ = now;
    }
    for (const engine::Ref<Vexa::VehicleController>& ref : cars_) {
        Vexa::VehicleController* car = ref.Get();
        if (!car || !car->gameObject()->activeInHierarchy()) continue;
        Track& track = tracks_[car];
        // A new car where a destroyed one was kept in memory starts afresh.
        if (track.car.Get() != car) {
            track = Track{};
            track.car = car;
        }
        if (IsOutside(car->transform()->position()))
            PutBack(*car);
        else
            Remember(*car, track, now);
    }
    // Forget cars that are gone (the keys are only compared, never followed).
    std::erase_if(tracks_, [](const auto& entry) { return !entry.second.car; });
}

ENGINE_REGISTER(LevelBounds)
