// Cost of the wheel simulation: 1, 10 and 100 four-wheeled cars (1,400 kg box body, 35 kN/m
// springs) circling on a plane at the game's 0.013 s step, against the same chassis on
// Bullet's raycast vehicle in the same engine world, and against the bare chassis (held up
// without wheels) so the engine's own per-body cost can be taken out. One core; the time
// reported is per physics step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/BikeController.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/ICarControl.h"
#include "game/vehicle/ObjectGroundEntity.h"

// Bullet's own vehicle needs Bullet's headers and libraries on this target.
#if __has_include(<btBulletDynamicsCommon.h>)
#define WHEEL_BENCH_BULLET 1
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/States.h"
#endif

namespace {

using namespace engine;

constexpr float kDt = 0.013f;
constexpr float kMass = 1400.0f;
constexpr float kRadius = 0.34f;
constexpr float kSpring = 35000.0f;
constexpr float kDamper = 4500.0f;
constexpr float kTravel = 0.3f;
constexpr float kMotor = 160.0f;  // per rear wheel, about 20 m/s on the circle
constexpr float kSteer = 8.0f;    // degrees
const Vec3 kWheelTops[4] = {
    {-0.8f, 0.0f, 1.3f}, {0.8f, 0.0f, 1.3f}, {-0.8f, 0.0f, -1.3f}, {0.8f, 0.0f, -1.3f}};

#ifdef WHEEL_BENCH_BULLET
// Bullet's default raycaster only counts rigid bodies as ground, and Bullet's own ray test is
// unreliable against a ground box kilometres wide (it misses, or hits in mid-air). This one
// asks the engine's ray query, the one the WheelColliders use, skipping the chassis.
class GroundRaycaster final : public btVehicleRaycaster {
public:
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        const Vec3 a(from.x(), from.y(), from.z());
        const Vec3 delta(to.x() - from.x(), to.y() - from.y(), to.z() - from.z());
        const float length = delta.Magnitude();
        phys::QueryFilter filter{~0, QueryTriggerInteraction::Ignore, self};
        phys::PhysicsWorld::Get()->Raycast(a, delta, length, filter, 1, hits_);
        if (hits_.empty()) return nullptr;
        const RaycastHit& h = hits_.front();
        result.m_hitPointInWorld = btVector3(h.point.x, h.point.y, h.point.z);
        result.m_hitNormalInWorld = btVector3(h.normal.x, h.normal.y, h.normal.z);
        result.m_distFraction = h.distance / length;
        return h.collider;
    }
    const Rigidbody* self = nullptr;

private:
    std::vector<RaycastHit> hits_;
};

#endif

// Parked: wheel cars standing still; without sleep the costliest case for the wheels (sub-steps
// and grip passes below the speed threshold), with it they are asleep long before the timing.
// Mixed: 80 parked with 20 driving among them (every fifth car drives).
// GameSubsteps: the wheel cars with the sub-step settings the game's Wheel component asks for
// (40 m/s, 100 below, 20 above; capped at WheelCollider::kMaxSubsteps).
enum class Kind { Wheels, ParkedWheels, Mixed, GameSubsteps, BulletVehicle, BareChassis };

struct Scene {
    std::unique_ptr<Runtime> rt;
    std::vector<Rigidbody*> bodies;
#ifdef WHEEL_BENCH_BULLET
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    std::vector<std::unique_ptr<GroundRaycaster>> raycasters;
    btDiscreteDynamicsWorld* world = nullptr;
#endif
    ~Scene() {
#ifdef WHEEL_BENCH_BULLET
        for (auto& v : vehicles) world->removeAction(v.get());
#endif
    }
};

Rigidbody* MakeChassis(int index, int count) {
    // Cars on a grid, 60 m apart, each circling its own spot (clear of its neighbours).
    int side = 1;
    while (side * side < count) ++side;
    const Vec3 at(static_cast<float>(index % side) * 60.0f, 0.5f,
                  static_cast<float>(index / side) * 60.0f);
    GameObject* go = GameObject::Create("Car");
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({1.8f, 0.8f, 4.2f});
    box->SetCenter({0.0f, 0.4f, 0.0f});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(kMass);
    return rb;
}

void AddWheels(Rigidbody* rb, bool driving) {
    for (int w = 0; w < 4; ++w) {
        GameObject* go = GameObject::Create("Wheel", rb->transform());
        go->transform()->SetLocalPosition(kWheelTops[w]);
        auto* wc = go->AddComponent<WheelCollider>();
        wc->radius = kRadius;
        wc->suspensionDistance = kTravel;
        wc->suspensionSpring = {kSpring, kDamper, 0.5f};
        if (!driving) continue;
        if (w < 2)
            wc->steerAngle = kSteer;
        else
            wc->motorTorque = kMotor;
    }
}

#ifdef WHEEL_BENCH_BULLET
// The same car on Bullet's raycast vehicle: springs and dampers per unit chassis mass, rest
// length chosen so it rests half way down the same travel, friction coefficient 1.
void AddBulletVehicle(Scene& s, Rigidbody* rb) {
    phys::BodyState* state = phys::PhysicsWorld::Get()->BodyOf(*rb);
    btRigidBody* chassis = state->body.get();

    chassis->setActivationState(DISABLE_DEACTIVATION);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = kSpring / kMass;
    tuning.m_suspensionCompression = kDamper / kMass;
    tuning.m_suspensionDamping = kDamper / kMass;
    tuning.m_maxSuspensionTravelCm = kTravel * 100.0f;
    tuning.m_frictionSlip = 1.0f;
    tuning.m_maxSuspensionForce = 1e5f;
    auto raycaster = std::make_unique<GroundRaycaster>();
    raycaster->self = rb;
    auto vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
    s.raycasters.push_back(std::move(raycaster));
    vehicle->setCoordinateSystem(0, 1, 2);
    // Connection points start just inside the chassis box (relative to its centre of mass).
    const btVector3 com(0.0f, 0.4f, 0.0f);
    const float inside = 0.05f;
    const float restLength = 0.15f + inside + (kMass * 9.81f / 4.0f) / kSpring;
    for (int w = 0; w < 4; ++w) {
        const btVector3 at(kWheelTops[w].x, kWheelTops[w].y + inside, kWheelTops[w].z);
        btWheelInfo& info = vehicle->addWheel(at - com, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                              restLength, kRadius, tuning, w < 2);
        (void)info;
    }
    for (int w = 0; w < 2; ++w) vehicle->setSteeringValue(kSteer * SIMD_RADS_PER_DEG, w);
    for (int w = 2; w < 4; ++w) vehicle->applyEngineForce(kMotor / kRadius, w);
    s.world->addAction(vehicle.get());
    s.vehicles.push_back(std::move(vehicle));
}
#endif

std::unique_ptr<Scene> Build(Kind kind, int cars) {
    auto s = std::make_unique<Scene>();
    s->rt = std::make_unique<Runtime>();
    Time::SetFixedDeltaTime(kDt);
    s->rt->AddModule(std::make_unique<PhysicsModule>());
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({5000.0f, 1.0f, 5000.0f});
    std::vector<Rigidbody*>& bodies = s->bodies;
    for (int i = 0; i < cars; ++i) bodies.push_back(MakeChassis(i, cars));
    auto drives = [kind](size_t i) {
        return kind != Kind::ParkedWheels && (kind != Kind::Mixed || i % 5 == 0);
    };
    if (kind == Kind::Wheels || kind == Kind::ParkedWheels || kind == Kind::Mixed ||
        kind == Kind::GameSubsteps) {
        for (size_t i = 0; i < bodies.size(); ++i) AddWheels(bodies[i], drives(i));
        if (kind == Kind::GameSubsteps)
            for (Rigidbody* rb : bodies)
                rb->GetComponentInChildren<WheelCollider>()->ConfigureVehicleSubsteps(40.0f, 100,
                                                                                      20);
    } else if (kind == Kind::BareChassis) {
        for (Rigidbody* rb : bodies) rb->SetUseGravity(false);
    }
    s->rt->Frame(kDt);  // makes the Bullet bodies
#ifdef WHEEL_BENCH_BULLET
    if (kind == Kind::BulletVehicle) {
        s->world = phys::PhysicsWorld::Get()->bullet()->world.get();
        for (Rigidbody* rb : bodies) AddBulletVehicle(*s, rb);
    }
#endif
    // Rolling from the start, so the timed steps see cars settled on their circles (above
    // the wheels' sub-step threshold) rather than speeding up.
    for (size_t i = 0; i < bodies.size(); ++i)
        if (drives(i)) bodies[i]->SetVelocity({0.0f, 0.0f, 10.0f});
    for (int i = 0; i < 1000; ++i) s->rt->Frame(kDt);
    return s;
}

// The timed steps on their own, so a profiler can count them apart from building the scene
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedSteps*').
[[gnu::noinline]] void TimedSteps(benchmark::State& state, Runtime& rt) {
    for (auto _ : state) rt.Frame(kDt);
}

void RunSteps(benchmark::State& state, Kind kind) {
    Log::SetEchoLevel(LogLevel::Error);
    const int cars = static_cast<int>(state.range(0));
    auto scene = Build(kind, cars);
    TimedSteps(state, *scene->rt);
    // What the cars were doing, so a broken scene shows: mean speed and ride height, and the
    // yaw rate of a car on its circle.
    float speed = 0.0f, height = 0.0f, yaw = 0.0f, slowest = 1e9f, lowest = 1e9f;
    int asleep = 0;
    for (Rigidbody* rb : scene->bodies) {
        if (auto* w = rb->GetComponentInChildren<WheelCollider>(); w && w->vehicleAsleep())
            ++asleep;
        speed += rb->velocity().Magnitude();
        height += rb->position().y;
        yaw += rb->angularVelocity().y;
        slowest = std::min(slowest, rb->velocity().Magnitude());
        lowest = std::min(lowest, rb->position().y);
    }
    const float n = static_cast<float>(scene->bodies.size());
    state.counters["speed"] = speed / n;
    state.counters["slowest"] = slowest;
    state.counters["height"] = height / n;
    state.counters["lowest"] = lowest;
    state.counters["yaw"] = yaw / n;
    state.counters["cars"] = static_cast<double>(cars);
    state.counters["asleep"] = static_cast<double>(asleep);
    state.counters["us_per_car"] = benchmark::Counter(
        static_cast<double>(cars),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Steps per second of wall time (0.013 s of simulated time each).
    state.counters["steps_per_s"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WheelColliderCars(benchmark::State& state) {
    RunSteps(state, Kind::Wheels);
}
void BM_BareChassis(benchmark::State& state) {
    RunSteps(state, Kind::BareChassis);
}
void BM_WheelColliderCarsParked(benchmark::State& state) {
    RunSteps(state, Kind::ParkedWheels);
}
BENCHMARK(BM_WheelColliderCars)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
void BM_WheelColliderCarsGameSubsteps(benchmark::State& state) {
    RunSteps(state, Kind::GameSubsteps);
}
BENCHMARK(BM_WheelColliderCarsParked)->Arg(100)->Unit(benchmark::kMicrosecond);
void BM_WheelColliderCarsMixed(benchmark::State& state) {
    RunSteps(state, Kind::Mixed);
}
BENCHMARK(BM_WheelColliderCarsMixed)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelColliderCarsGameSubsteps)->Arg(100)->Unit(benchmark::kMicrosecond);
#ifdef WHEEL_BENCH_BULLET
void BM_BulletRaycastVehicleCars(benchmark::State& state) {
    RunSteps(state, Kind::BulletVehicle);
}
BENCHMARK(BM_BulletRaycastVehicleCars)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(BM_BareChassis)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace wheelbench {

using namespace engine;
constexpr float kGameDt = 0.013f;

// --- The game's vehicles on their templates ---
// One physics step of the shipped road car and of the shipped bike, both driving a wide circle
// on asphalt. The bike's rider pitches forward and back on alternate steps, so its centre of
// mass moves every step (each change rebuilds the body in the physics): the costliest case.
class BenchDriver : public Behaviour, public Vexa::ICarControl {
    ENGINE_TYPE(BenchDriver, Behaviour)
    float pitch = 0.0f;
    float Acceleration() const override { return 0.4f; }
    float BrakeReverse() const override { return 0.0f; }
    float Horizontal() const override { return 0.3f; }
    float Pitch() const override { return pitch; }
    bool HandBrake() const override { return false; }
    bool Boost() const override { return false; }
};
void BenchDriver::Reflect(TypeBuilder<BenchDriver>&) {}

void RunGameVehicle(benchmark::State& state, const char* templateName, bool movingCom) {
    LogCapture quiet;
    Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    Layers::LoadTable(std::string(CARSANDBOX_CONTENT_DIR) + "/layers.json");
    Runtime rt;
    Time::SetFixedDeltaTime(kGameDt);
    rt.AddModule(std::make_unique<PhysicsModule>());
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(Layers::NameToLayer("Ground"));
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({5000.0f, 1.0f, 5000.0f});
    ground->AddComponent<Vexa::ObjectGroundEntity>()->GroundType = Vexa::GroundType::Asphalt;
    Instantiate(Assets::LoadTemplate("DefaultGroundDetection"));
    GameObject* go = Instantiate(Assets::LoadTemplate(templateName), Vec3(0, 0.5f, 0), Quat());
    auto* car = go ? go->GetComponent<Vexa::CarController>() : nullptr;
    if (!car) {
        state.SkipWithError("template did not spawn");
        return;
    }
    auto* driver = go->AddComponent<BenchDriver>();
    car->SetCarControl(driver);
    for (int i = 0; i < 400; ++i) rt.Frame(kGameDt);  // up to speed on the circle
    int step = 0;
    double comMoves = 0;
    Vec3 com = car->RB()->centerOfMass();
    for (auto _ : state) {
        if (movingCom) driver->pitch = (++step & 1) ? 1.0f : -1.0f;
        rt.Frame(kGameDt);
        const Vec3 now = car->RB()->centerOfMass();
        if (now != com) ++comMoves;
        com = now;
    }
    state.counters["com_moves_per_step"] = comMoves / std::max<double>(1.0, state.iterations());
    state.counters["speed_kmh"] = car->CurrentSpeed() * 3.6f;
    state.counters["upright"] = car->transform()->up().y > 0.7f ? 1 : 0;
    if (auto* bike = dynamic_cast<Vexa::BikeController*>(car))
        state.counters["crashed"] = bike->InCrash() ? 1 : 0;
}

void BM_RoadCarStep(benchmark::State& state) {
    RunGameVehicle(state, "car_road", false);
}
BENCHMARK(BM_RoadCarStep)->Unit(benchmark::kMicrosecond);
void BM_BikeStepMovingCom(benchmark::State& state) {
    RunGameVehicle(state, "bike", true);
}
BENCHMARK(BM_BikeStepMovingCom)->Unit(benchmark::kMicrosecond);
void BM_BikeStepSteadyCom(benchmark::State& state) {
    RunGameVehicle(state, "bike", false);
}
BENCHMARK(BM_BikeStepSteadyCom)->Unit(benchmark::kMicrosecond);

}  // namespace wheelbench

ENGINE_REGISTER(wheelbench::BenchDriver)

BENCHMARK_MAIN();
