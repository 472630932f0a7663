// Liveries of the shipped city cars: traffic cars take their paint from the palette (shared
// assets, so two cars of one colour share one material) and spread over several colours; the
// police car is white with dark doors, bonnet and boot; and under NightLights both drive with
// their headlights on, while a car placed without it keeps them off.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Spawn.h"
#include "engine/core/Transform.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Material.h"
#include "game/presentation/CarLighting.h"
#include "game/vehicle/CarLivery.h"
#include "game/vehicle/NightLights.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace {

using engine::Vec3;

class CarLiveryTest : public vehicletest::DrivingRig {
protected:
    engine::GameObject* Place(const char* name, Vec3 at) {
        rt.BeginLoading();
        engine::GameObject* go = engine::Instantiate(engine::Assets::LoadTemplate(name), at, {});
        rt.FinishLoading({go});
        return go;
    }

    static std::string PaintOf(engine::GameObject* car, const std::string& panel) {
        for (auto* r : car->GetComponentsInChildren<engine::MeshRenderer>(true))
            if (r->gameObject()->name == panel) {
                const auto shared = r->sharedMaterials();
                return shared.empty() || !shared[0] ? "" : shared[0]->name;
            }
        return "missing";
    }

    static bool HeadlightsOn(engine::GameObject* car) {
        auto* lighting = car->GetComponentInChildren<Vexa::CarLighting>(true);
        return lighting && lighting->MainLightsIsOn();
    }
};

TEST_F(CarLiveryTest, TrafficComesInManyPaintsAndPoliceInBlackAndWhiteLightsOffByDay) {
    std::set<std::string> paints;
    std::set<engine::Material*> materials;
    std::vector<engine::GameObject*> cars;
    for (int k = 0; k < 12; ++k) cars.push_back(Place("car_traffic", {k * 6.0f, 0.6f, 0.0f}));
    engine::GameObject* police = Place("car_police", {0.0f, 0.6f, 20.0f});
    Run(0.2f);
    for (engine::GameObject* car : cars) {
        const std::string body = PaintOf(car, "body");
        EXPECT_EQ(PaintOf(car, "door_fl"), body);
        EXPECT_EQ(PaintOf(car, "hood"), body);
        paints.insert(body);
        materials.insert(car->GetComponent<Vexa::CarLivery>()->ChosenPaint());
        EXPECT_FALSE(HeadlightsOn(car));
    }
    EXPECT_GE(paints.size(), 4u);
    EXPECT_EQ(materials.size(), paints.size());  // one shared material per colour
    EXPECT_EQ(PaintOf(police, "body"), "car_police_white");
    EXPECT_EQ(PaintOf(police, "front_bumper"), "car_police_white");
    for (const char* panel : {"door_fl", "door_rr", "hood", "trunk"})
        EXPECT_EQ(PaintOf(police, panel), "car_police_dark") << panel;
    EXPECT_FALSE(HeadlightsOn(police));
}

TEST_F(CarLiveryTest, AtNightTrafficAndPoliceDriveWithHeadlightsOn) {
    rt.BeginLoading();
    auto* night = engine::GameObject::Create("Night lights");
    night->AddComponent<Vexa::NightLights>();
    rt.FinishLoading({night});
    engine::GameObject* traffic = Place("car_traffic", {0.0f, 0.6f, 0.0f});
    engine::GameObject* police = Place("car_police", {0.0f, 0.6f, 20.0f});
    engine::GameObject* plain = Place("car_road", {0.0f, 0.6f, 40.0f});
    Run(0.2f);
    EXPECT_TRUE(HeadlightsOn(traffic));
    EXPECT_TRUE(HeadlightsOn(police));
    EXPECT_FALSE(HeadlightsOn(plain));  // the player's kind of car: the player's switch
}

}  // namespace
