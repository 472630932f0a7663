/*
 * Builds a small world for driving tests and moves it forward in fixed steps. The constructor
 * loads content, layers and physics and lays the ground; SpawnCar then adds a car and connects it
 * to a driver record. Tests write that record and call Step, Run or RunUntil, which all advance
 * the one runtime, so SpawnCar must come before the speed and heading queries.
 */
#include "tests/game/vehicle/DrivingRig.h"

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/ObjectGroundEntity.h"

namespace vehicletest {

void VehicleTestDriver::Reflect(engine::TypeBuilder<VehicleTestDriver>&) {}

DrivingRig::DrivingRig() {
    // The content root and layer table must be set before the layer lookup and template loads
    // below.
    engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    engine::Layers::LoadTable(std::string(CARSANDBOX_CONTENT_DIR) + "/layers.json");
    engine::Time::SetFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime);
    rt.AddModule(std::make_unique<engine::PhysicsModule>());

    auto* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(engine::Layers::NameToLayer("Ground"));
    // The box is 1 m high, so its centre at -0.5 puts the surface at y = 0.
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({20000.0f, 1.0f, 20000.0f});
    ground->AddComponent<Vexa::ObjectGroundEntity>()->GroundType = Vexa::GroundType::Asphalt;

    engine::Instantiate(engine::Assets::LoadTemplate("DefaultGroundDetection"));
}

DrivingRig::~DrivingRig() = default;

Vexa::CarController* DrivingRig::SpawnCar(engine::Vec3 position, engine::Quat rotation) {
    engine::GameObject* go =
        engine::Instantiate(engine::Assets::LoadTemplate("car_road"), position, rotation);
    if (!go) return nullptr;
    // A second call replaces car and driver, while the earlier car stays in the world.
    car = go->GetComponent<Vexa::CarController>();
    driver = go->AddComponent<VehicleTestDriver>();
    if (car) car->SetCarControl(driver);
    return car;
}

void DrivingRig::Step() {
    rt.Frame(engine::Time::fixedDeltaTime());
}

// The condition is tested after a step, so at least one step runs for a positive limit.
float DrivingRig::RunUntil(const std::function<bool()>& until, float maxSeconds) {
    const float start = engine::Time::time();
    while (engine::Time::time() - start < maxSeconds) {
        Step();
        if (until()) break;
    }
    return engine::Time::time() - start;
}

void DrivingRig::Run(float seconds) {
    RunUntil([] { return false; }, seconds);
}

float DrivingRig::ForwardSpeed() const {
    return engine::Vec3::Dot(car->RB()->velocity(), car->transform()->forward());
}

float DrivingRig::Heading() const {
    const engine::Vec3 f = car->transform()->forward();
    // Facing +z gives 0 and facing +x gives 90.
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

}  // namespace vehicletest

ENGINE_REGISTER(vehicletest::VehicleTestDriver)
