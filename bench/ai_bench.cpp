// Cost of the AI drivers: 20 race AI cars lapping the shipped twisty circuit at the game's
// 0.013 s step (bodies, wheels, car controllers and drivers together), and the drivers' own
// two costs measured apart: the route lookups of one forward step and the five obstacle
// rays. One core; times are per physics step or per call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "game/ai/AIPath.h"
#include "game/ai/RaceAIControl.h"
#include "game/vehicle/CarController.h"

namespace {

using engine::Vec3;

constexpr float kDt = 0.013f;

struct Circuit {
    engine::Runtime rt;
    Vexa::AIPath* path = nullptr;
    std::vector<Vexa::RaceAIControl*> drivers;

    explicit Circuit(int cars) {
        engine::Log::SetEchoLevel(engine::LogLevel::Warning);
        engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
        engine::Layers::LoadTable(std::string(CARSANDBOX_CONTENT_DIR) + "/layers.json");
        engine::Time::SetFixedDeltaTime(kDt);
        rt.AddModule(std::make_unique<engine::PhysicsModule>());
        // The circuit's road, barriers, surfaces and path, without its grid, camera or player.
        std::ifstream in(std::string(CARSANDBOX_CONTENT_DIR) + "/scenes/circuit.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& o : scene["objects"]) {
            const std::string name = o.value("name", "");
            if (name == "GroundDetection" || name == "Grass" || name == "Road" ||
                name == "Barriers" || name == "AIPath")
                kept.push_back(o);
        }
        scene["objects"] = kept;
        engine::SceneSerializer::BuildScene(scene, "circuit (bench)");
        path = Vexa::AIPath::FirstPath();
        const engine::Template* car = engine::Assets::LoadTemplate("car_road");
        // Two abreast every 25 m from the start line on.
        for (int k = 0; k < cars; ++k) {
            const Vexa::AIPath::RoutePoint p = path->GetRoutePoint(12.5f * (k / 2) * 2.0f + 10.0f);
            const Vec3 right = Vec3::Cross(Vec3::Up(), p.Direction).Normalized();
            const Vec3 at = p.Position + right * (k % 2 ? 2.5f : -2.5f) + Vec3(0, 0.6f, 0);
            const float yaw = std::atan2(p.Direction.x, p.Direction.z) * engine::Mathf::Rad2Deg;
            engine::GameObject* go =
                engine::Instantiate(car, at, engine::Quat::Euler(0.0f, yaw, 0.0f));
            auto* ai = go->AddComponent<Vexa::RaceAIControl>();
            ai->AIPath = path;
            drivers.push_back(ai);
        }
        for (int k = 0; k < 230; ++k) rt.Frame(kDt);  // 3 s: everyone under way
    }
};

void BM_CircuitStep(benchmark::State& state) {
    Circuit c(static_cast<int>(state.range(0)));
    for (auto _ : state) c.rt.Frame(kDt);
    float speed = 0.0f;
    for (auto* d : c.drivers) speed += d->Car()->CurrentSpeed();
    state.counters["mean_speed_kmh"] = speed / c.drivers.size() * 3.6f;
}
BENCHMARK(BM_CircuitStep)->Arg(1)->Arg(20)->ArgName("cars")->Unit(benchmark::kMicrosecond);

// One driver's route lookups in a forward step: two look-ahead points and the progress point,
// each two samples of the curve.
void BM_RouteLookups(benchmark::State& state) {
    Circuit c(0);
    float d = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.path->GetRoutePoint(d));
        benchmark::DoNotOptimize(c.path->GetRoutePoint(d + 12.0f));
        benchmark::DoNotOptimize(c.path->GetRoutePoint(d + 25.0f));
        d += 0.37f;
    }
}
BENCHMARK(BM_RouteLookups)->Unit(benchmark::kNanosecond);

// The race driver's five obstacle rays among 20 cars (the front three every 0.4 s and the
// flank two every 0.6 s: on average 0.14 rays per car and step).
void BM_RaceRays(benchmark::State& state) {
    Circuit c(20);
    const Vexa::RaceAIControl* ai = c.drivers[5];
    const engine::Transform* tr = ai->transform();
    engine::RaycastHit hit;
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k)
            benchmark::DoNotOptimize(
                engine::Physics::Raycast(tr->TransformPoint(ai->MainHitPoints()[k]), tr->forward(),
                                         hit, 15.0f, ai->AiDetectionMask()));
        for (int k = 0; k < 2; ++k)
            benchmark::DoNotOptimize(
                engine::Physics::Raycast(tr->TransformPoint(ai->AdditionalHitPoints()[k]),
                                         tr->forward(), hit, 20.0f, ai->AiDetectionMask()));
    }
}
BENCHMARK(BM_RaceRays)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
