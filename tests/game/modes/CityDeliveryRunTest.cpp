// The shipped city in process: from where the level puts it, the player's car is driven along
// the streets to each spot of the drawn sequence (a route through the junctions, lane by lane,
// turning at the corners, then over into the parking strip) by the race driver the autopilot
// uses, and parks in the box; it is delivered through the bar each time, and after the last
// the done panel shows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/ui/views/UIView.h"
#include "game/ai/AIConfigAssets.h"
#include "game/ai/AIPath.h"
#include "game/ai/RaceAIControl.h"
#include "game/modes/DeliveryManager.h"
#include "game/modes/DeliveryPoint.h"
#include "game/vehicle/CarController.h"

namespace {

using engine::Vec3;

// The city's street grid (scripts/make_city.py): streets every 120 m from -600 to 600, a lane
// each way 2 m off the centre line (right-hand traffic), parking strips 5.5 m off it.
constexpr float kPitch = 120.0f, kOrigin = -600.0f, kLane = 2.0f, kPark = 5.5f;
constexpr int kStreets = 11;

// Directions of travel: +x, +z, -x, -z.
const std::array<Vec3, 4> kDir = {Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(-1, 0, 0), Vec3(0, 0, -1)};

int DirOf(const Vec3& forward) {
    int best = 0;
    for (int d = 1; d < 4; ++d)
        if (Vec3::Dot(forward, kDir[d]) > Vec3::Dot(forward, kDir[best])) best = d;
    return best;
}

float Street(int k) {
    return kOrigin + kPitch * static_cast<float>(k);
}
int NearestStreet(float v) {
    return std::clamp(static_cast<int>(std::lround((v - kOrigin) / kPitch)), 0, kStreets - 1);
}

// The point of the lane driving `dir` on the street through junction (i, j), `along` metres
// past the junction's centre.
Vec3 LanePoint(int i, int j, int dir, float along) {
    const Vec3 centre(Street(i), 0, Street(j));
    const Vec3 right = Vec3::Cross(Vec3::Up(), kDir[dir]);
    return centre + kDir[dir] * along + right * kLane;
}

struct Waypoint {
    Vec3 p;
    float limit;
};

// Junction steps from (i, j), arriving in `arrive`, to a junction left in `leave` at (ti, tj):
// a breadth-first search over (junction, arrival direction), never turning back.
std::vector<std::array<int, 3>> JunctionsTo(int i, int j, int arrive, int ti, int tj, int leave) {
    auto id = [](int a, int b, int d) { return (a * kStreets + b) * 4 + d; };
    std::vector<int> from(kStreets * kStreets * 4, -2);
    std::deque<int> open = {id(i, j, arrive)};
    from[open.front()] = -1;
    int goal = -1;
    while (!open.empty()) {
        const int s = open.front();
        open.pop_front();
        const int d = s % 4, b = (s / 4) % kStreets, a = s / 4 / kStreets;
        if (a == ti && b == tj && d != (leave + 2) % 4) {
            goal = s;
            break;
        }
        for (int nd = 0; nd < 4; ++nd) {
            if (nd == (d + 2) % 4) continue;
            const int na = a + static_cast<int>(kDir[nd].x), nb = b + static_cast<int>(kDir[nd].z);
            if (na < 0 || nb < 0 || na >= kStreets || nb >= kStreets) continue;
            const int n = id(na, nb, nd);
            if (from[n] != -2) continue;
            from[n] = s;
            open.push_back(n);
        }
    }
    std::vector<std::array<int, 3>> steps;
    for (int s = goal; s >= 0; s = from[s])
        steps.insert(steps.begin(), {s / 4 / kStreets, (s / 4) % kStreets, s % 4});
    return steps;
}

// Through junction (i, j) from `a` to `b`: in lane up to 9 m before the centre, round a
// quarter circle (or straight on), out 9 m past it.
void Corner(int i, int j, int a, int b, bool slowing, std::vector<Waypoint>& out) {
    const Vec3 entry = LanePoint(i, j, a, -9.0f), exit = LanePoint(i, j, b, 9.0f);
    if (slowing) out.push_back({LanePoint(i, j, a, -40.0f), 9.0f});
    out.push_back({entry, 6.0f});
    if (a != b) {
        // The circle's centre lies on from the entry along b, as far as the exit lies along a.
        const float r = std::fabs(Vec3::Dot(exit - entry, kDir[a]));
        const Vec3 centre = entry + kDir[b] * r;
        for (float t : {1.0f / 3.0f, 2.0f / 3.0f}) {
            const float ang = t * 1.5707963f;
            out.push_back(
                {centre - kDir[b] * (r * std::cos(ang)) + kDir[a] * (r * std::sin(ang)), 6.0f});
        }
    }
    out.push_back({exit, 8.0f});
}

// From a car at `at` heading `dir` (on a street or in its parking strip) into the box of the
// spot at `spot`, facing `spotDir`.
std::vector<Waypoint> RouteTo(const Vec3& at, int dir, const Vec3& spot, int spotDir) {
    const bool alongZ = dir % 2 == 1;
    const int street = NearestStreet(alongZ ? at.x : at.z);
    const float pos = alongZ ? at.z : at.x;
    const float sign = kDir[dir].x + kDir[dir].z;
    // The next junction ahead, at least 25 m on.
    int next = NearestStreet(pos);
    while ((Street(next) - pos) * sign < 25.0f) next += static_cast<int>(sign);
    const int ji = alongZ ? street : next, jj = alongZ ? next : street;

    const bool spotAlongZ = spotDir % 2 == 1;
    const int spotStreet = NearestStreet(spotAlongZ ? spot.x : spot.z);
    const float spotPos = spotAlongZ ? spot.z : spot.x;
    const float spotSign = kDir[spotDir].x + kDir[spotDir].z;
    // The junction the spot's block of street is entered from.
    const int before =
        static_cast<int>(std::floor((spotPos - kOrigin) / kPitch)) + (spotSign > 0 ? 0 : 1);
    const int ti = spotAlongZ ? spotStreet : before, tj = spotAlongZ ? before : spotStreet;

    std::vector<Waypoint> route = {{at + kDir[dir] * 2.0f, 5.0f}};
    // Out of the parking strip into the lane.
    const Vec3 right = Vec3::Cross(Vec3::Up(), kDir[dir]);
    const float lateral = Vec3::Dot(at - LanePoint(ji, jj, dir, 0.0f), right);
    route.push_back({at + kDir[dir] * 14.0f - right * lateral, 9.0f});
    const auto steps = JunctionsTo(ji, jj, dir, ti, tj, spotDir);
    EXPECT_FALSE(steps.empty());
    for (size_t k = 0; k < steps.size(); ++k) {
        const int leave = k + 1 < steps.size() ? steps[k + 1][2] : spotDir;
        // The first junction may be too near for a slowing point before it.
        const bool room = k > 0 || (Vec3(Street(ji), 0, Street(jj)) - at).Magnitude() > 55.0f;
        Corner(steps[k][0], steps[k][1], steps[k][2], leave, room, route);
    }
    // Along the lane, then over to the kerb and into the box, slowing to a stop.
    const Vec3 toKerb = Vec3::Cross(Vec3::Up(), kDir[spotDir]) * (kPark - kLane);
    route.push_back({spot - kDir[spotDir] * 30.0f - toKerb, 9.0f});
    route.push_back({spot - kDir[spotDir] * 14.0f - toKerb, 5.0f});
    route.push_back({spot - kDir[spotDir] * 5.0f, 3.0f});
    route.push_back({spot + kDir[spotDir] * 0.6f, 1.5f});
    return route;
}

TEST(CityDeliveryRun, TheCarDrivesTheStreetsToEachSpotParksAndTheDonePanelShows) {
    engine::Runtime rt;
    engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    engine::Layers::LoadTable(std::string(CARSANDBOX_CONTENT_DIR) + "/layers.json");
    engine::Time::SetFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime);
    rt.AddModule(std::make_unique<engine::PhysicsModule>());
    ASSERT_TRUE(engine::SceneManager::LoadBuildList());
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("city"));
    auto step = [&] { rt.Frame(engine::Time::fixedDeltaTime()); };
    step();
    Vexa::CarController* car = nullptr;
    for (auto* c : engine::FindObjectsOfType<Vexa::CarController>())
        if (c->gameObject()->name == "Car") car = c;
    ASSERT_TRUE(car);
    DeliveryManager* manager = DeliveryManager::Instance.Get();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->deliverySequence.size(), 3u);
    auto* config = static_cast<Vexa::BaseAIConfigAsset*>(
        engine::Assets::Load("CityChaseAI", Vexa::BaseAIConfigAsset::StaticType()));
    ASSERT_TRUE(config);

    const Vec3 start = car->transform()->position();
    float driven = 0.0f;
    for (int served = 0; served < 3; ++served) {
        SCOPED_TRACE(served);
        DeliveryPoint* point = manager->CurrentPoint();
        ASSERT_TRUE(point);
        const engine::Transform* spot = point->transform();
        const std::vector<Waypoint> route =
            RouteTo(car->transform()->position(), DirOf(car->transform()->forward()),
                    spot->position(), DirOf(spot->forward()));
        // The leg as a path of its own, driven by a fresh race driver.
        engine::GameObject* pathObject = engine::GameObject::Create("Delivery leg");
        auto* path = pathObject->AddComponent<Vexa::AIPath>();
        path->LoopedPath = false;
        path->MaxSpeedLimit = 40.0f;
        path->AIConfigAsset = config;
        for (const Waypoint& w : route) {
            engine::GameObject* p = engine::GameObject::Create("Waypoint", pathObject->transform());
            p->transform()->SetPosition(w.p);
            path->Waypoints.emplace_back(p->transform(), 0.0f, 0.0f, w.limit);
        }
        path->ReInitializePathForRace();
        auto* driver = car->gameObject()->AddComponent<Vexa::RaceAIControl>();
        driver->AIPath = path;
        driver->AIConfigAsset = config;
        bool delivered = false;
        Vec3 last = car->transform()->position();
        for (int i = 0; i < 60 * 240 && !delivered; ++i) {
            step();
            const Vec3 now = car->transform()->position();
            driven += (now - last).Magnitude();
            last = now;
            delivered = manager->currentDeliveryID > served || manager->deliveryFinished;
        }
        ASSERT_TRUE(delivered) << "car stopped at " << last.x << ", " << last.z << ", the spot at "
                               << spot->position().x << ", " << spot->position().z;
        engine::Object::Destroy(driver);
        engine::Object::Destroy(pathObject);
        step();
    }
    ::testing::Test::RecordProperty("driven_m", static_cast<int>(driven));
    ::testing::Test::RecordProperty("game_time_s", static_cast<int>(engine::Time::time()));
    // Driven all the way, not set down: at least the street distance of three spots.
    EXPECT_GT(driven, 300.0f);
    EXPECT_GT((car->transform()->position() - start).Magnitude(), 20.0f);
    EXPECT_TRUE(manager->deliveryFinished);
    EXPECT_STREQ(manager->State(), "done");
    for (int i = 0; i < 30; ++i) step();
    EXPECT_TRUE(manager->deliveryDoneContainer->IsShown());
    EXPECT_TRUE(manager->deliveryDoneContainer->gameObject()->activeInHierarchy());
    EXPECT_FALSE(manager->deliveryHUDContainer->IsShown());
}

}  // namespace
