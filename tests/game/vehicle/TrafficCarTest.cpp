// The city's traffic car: the road car without the interior parts nobody passing by sees, and
// everything a ram needs still there and working (dents, loose parts, glass, lamps).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Spawn.h"
#include "engine/core/Transform.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/damage/DashboardInsideCar.h"
#include "game/damage/DetachableObject.h"
#include "game/damage/GlassDO.h"
#include "game/damage/VehicleDamageController.h"
#include "game/presentation/CarLighting.h"
#include "game/presentation/LightObject.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace {

using engine::Vec3;

// Places the road car and the traffic car ten units apart and compares them by the hierarchy paths
// of their components, held as sets of strings. The traffic car then takes one hit on its left
// front door, and the dents, the loosened door, the windshield and the brake lamps are checked in
// turn. DoSetDamage must be followed by FinalizeDamage before the vertices are read, and the lamps
// get some run time before they are read.
class TrafficCar : public vehicletest::DrivingRig {
protected:
    TrafficCar() {
        // ASSERT macros cannot be used in a constructor, so the test itself checks both pointers
        // first.
        road = engine::Instantiate(engine::Assets::LoadTemplate("car_road"), Vec3(-5, 0, 0), {});
        traffic =
            engine::Instantiate(engine::Assets::LoadTemplate("car_traffic"), Vec3(5, 0, 0), {});
    }
    // Walks from the component up to, but not including, root and puts each name in front. The
    // result ends in a slash, as in "Interior/Driver seat/Back/"; a component on root itself and a
    // null one both give an empty string.
    static std::string Path(const engine::Component* c, const engine::GameObject* root) {
        if (!c) return "";
        std::string path;
        for (const engine::Transform* t = c->transform(); t && t != root->transform();
             t = t->parent())
            path = t->gameObject()->name + "/" + path;
        return path;
    }
    template <class T>
    static std::set<std::string> Paths(const engine::GameObject* root) {
        // Inactive objects count too. Siblings of the same name share a path and so count once.
        std::set<std::string> out;
        for (const T* c : root->GetComponentsInChildren<T>(true)) out.insert(Path(c, root));
        return out;
    }

    engine::GameObject* road = nullptr;
    engine::GameObject* traffic = nullptr;
};

TEST_F(TrafficCar, DrawsFewerPartsButKeepsEveryPartARamCanDamage) {
    ASSERT_NE(road, nullptr);
    ASSERT_NE(traffic, nullptr);
    Step();
    const auto roadDrawn = Paths<engine::MeshRenderer>(road);
    const auto trafficDrawn = Paths<engine::MeshRenderer>(traffic);
    // The 15 is added on the left because sizes are unsigned and a subtraction could wrap: 40 road
    // paths would allow at most 25 here.
    EXPECT_LE(trafficDrawn.size() + 15, roadDrawn.size());
    // std::includes needs sorted ranges, which std::set provides.
    EXPECT_TRUE(std::includes(roadDrawn.begin(), roadDrawn.end(), trafficDrawn.begin(),
                              trafficDrawn.end()));
    EXPECT_TRUE(trafficDrawn.count("Interior/Driver seat/Back/"));
    EXPECT_TRUE(Paths<Vexa::DashboardInsideCar>(traffic).empty());
    EXPECT_EQ(Paths<Vexa::DetachableObject>(traffic), Paths<Vexa::DetachableObject>(road));
    EXPECT_EQ(Paths<Vexa::GlassDO>(traffic), Paths<Vexa::GlassDO>(road));
    EXPECT_EQ(Paths<Vexa::LightObject>(traffic), Paths<Vexa::LightObject>(road));

    auto* damage = traffic->GetComponent<Vexa::VehicleDamageController>();
    ASSERT_NE(damage, nullptr);
    // Every panel the road car can dent (all but the interior parts that are gone).
    auto dentable = [](const engine::GameObject* car) {
        std::set<std::string> out;
        // rfind from position 0 tests for the prefix alone, so a panel with "Interior/" deeper in
        // its path stays in.
        for (const auto& m : car->GetComponent<Vexa::VehicleDamageController>()->DamageableMeshes)
            if (std::string p = Path(m.transform.Get(), car); p.rfind("Interior/", 0) != 0)
                out.insert(p);
        return out;
    };
    EXPECT_EQ(dentable(traffic), dentable(road));
    EXPECT_GT(dentable(traffic).size(), 10u);
    // Rammed on the left front door: the panel dents and the door hangs loose.
    Vexa::DetachableObject* door = nullptr;
    for (auto& part : damage->DetachableObjects)
        if (part && part->gameObject()->name == "door_fl") door = part.Get();
    ASSERT_NE(door, nullptr);
    Vexa::DamageData hit;
    // The point is given in the door's own space, 0.45 back along its z axis, while the force
    // points to the car's right, from the left side inwards.
    hit.DamagePoint = door->transform()->TransformPoint({0.0f, 0.0f, -0.45f});
    hit.DamageForce = traffic->transform()->right() * 20.0f;
    hit.SurfaceNormal = traffic->transform()->right();
    damage->DoSetDamage(hit);
    damage->FinalizeDamage();
    int dented = 0;
    // The limit is on the squared distance, so a vertex counts as dented once it has moved more
    // than 0.0001.
    for (const auto& m : damage->DamageableMeshes)
        for (size_t i = 0; i < m.Verts.size(); ++i)
            dented += (m.Verts[i] - m.InitialVerts[i]).SqrMagnitude() > 1e-8f;
    EXPECT_GT(dented, 50);
    EXPECT_TRUE(door->IsLoose());

    // Its glass breaks and its lamps light.
    for (auto* pane : traffic->GetComponentsInChildren<Vexa::GlassDO>()) {
        if (pane->gameObject()->name != "windshield") continue;
        pane->SetDamage(1000.0f);
        EXPECT_TRUE(pane->IsDead());
    }
    auto* lights = traffic->GetComponentInChildren<Vexa::CarLighting>();
    ASSERT_NE(lights, nullptr);
    lights->SetActiveBrake(true);
    Run(0.3f);
    // The count is asserted first, as the loop below would pass on an empty list.
    ASSERT_EQ(lights->BrakeLights.size(), 2u);
    for (auto& lamp : lights->BrakeLights) EXPECT_TRUE(lamp->LightIsOn());
}

}  // namespace
