// CarTuning on the shipped road car: its part groups and wheel sets, the tuning string
// written and read back onto a fresh car (wheels at once, colours a frame later), the
// derived wheel values, faulty strings that stop without harm, and parking for the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Material.h"
#include "game/garage/CarTuning.h"
#include "game/garage/RandomMaterialApplier.h"
#include "game/garage/TunableObject.h"
#include "game/garage/WheelTuner.h"
#include "game/vehicle/CarController.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace {

using engine::Color;
using engine::Vec3;

// Checks how a spawned car keeps its wheel set, wheel steps and part colours, writes them as text
// and takes them back. SpawnTunedCar returns before any frame has run, so most tests step one
// frame to let the first wheel set mount. Wheel changes show at once, but the part groups follow a
// frame later, which is why frames are stepped before groups are read or painted. WheelAt and
// ModelName find the results on the car's wheel holders. The last test needs no car and checks the
// random material swap on a bare object.
class TuningModel : public vehicletest::DrivingRig {
protected:
    // x sets a second car aside, so that two cars in one test do not spawn inside each other.
    CarTuning* SpawnTunedCar(float x = 0.0f) {
        return SpawnCar(Vec3(x, 0.05f, 0.0f))->GetComponent<CarTuning>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0f / 60.0f);
    }
    // Gives null when no wheel has both flags.
    static WheelTuner* WheelAt(CarTuning* car, bool front, bool right) {
        for (const auto& w : car->Wheels)
            if (w->IsFrontWheel == front && w->IsRightWheel == right) return w.Get();
        return nullptr;
    }
    // The mounted model: the holder's active child after its own first one (a replaced model
    // is switched off at once and gone at the end of the frame).
    static std::string ModelName(WheelTuner* w) {
        std::string name;
        for (int i = 1; i < w->transform()->childCount(); ++i)
            if (w->transform()->GetChild(i)->gameObject()->activeSelf()) {
                // No model has this name, so a comparison fails readably when an old and a new
                // model are active together.
                if (!name.empty()) return "two models";
                name = w->transform()->GetChild(i)->gameObject()->name;
            }
        return name;
    }
};

TEST_F(TuningModel, TheRoadCarHasItsGroupsAndMountsWheelSetZeroOnItsFirstFrame) {
    CarTuning* car = SpawnTunedCar();
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->Wheels.size(), 4u);
    // -1 means that no set has been chosen yet; the first frame turns it into 0 unless a load came
    // earlier.
    EXPECT_EQ(car->startWheelsID, -1);
    Frames(1);
    EXPECT_EQ(car->startWheelsID, 0);
    // This is the last valid id, not a count: the sets are 0, 1 and 2.
    EXPECT_EQ(car->MaxWheelsID(), 2);
    for (const auto& w : car->Wheels) {
        EXPECT_EQ(w->transform()->childCount(), 2) << "the car's own first child and one model";
        EXPECT_EQ(ModelName(w.Get()), "wheel_classic");
        EXPECT_FLOAT_EQ(w->wheelPhysics->suspensionDistance, 0.2f) << "default step: stock travel";
        EXPECT_FLOAT_EQ(w->wheelPhysics->radius, 0.33f);
    }
    std::vector<TuningType> order;
    for (const auto& c : car->tuningCategories) order.push_back(c.TuningType);
    EXPECT_EQ(order,
              (std::vector<TuningType>{TuningType::Body, TuningType::Hood, TuningType::Trunk,
                                       TuningType::Bumper, TuningType::Door, TuningType::WheelTyre,
                                       TuningType::WheelRim, TuningType::WheelDisk}));
    EXPECT_EQ(car->GetExistantCategoryByType(TuningType::Door)->TunableObjects.size(), 4u);
    EXPECT_EQ(car->GetExistantCategoryByType(TuningType::WheelRim)->TunableObjects.size(), 4u);
    EXPECT_FALSE(car->HasCategoryByType(TuningType::WheelBreaks));

    // The fields are wheel set, front and rear height, front and rear roll, front and rear size,
    // then a dot and the colour groups. A group is its type number and four colour parts in
    // hundredths, so 0/72/8/7/100 is the body at 0.72, 0.08, 0.07, 1. Finding the text at position
    // 0 makes this a prefix check.
    const std::string text = car->TuningToString();
    EXPECT_EQ(text.rfind("0|10|10|0|0|5|5.0/72/8/7/100|2/72/8/7/100|", 0), 0u) << text;
}

TEST_F(TuningModel, ATuningStringMovesEverythingOntoAFreshCar) {
    CarTuning* a = SpawnTunedCar();
    Frames(1);
    // Two steps lead from set 0 to set 2, the last one.
    a->NextWheels(TuningType::WheelRim);
    a->NextWheels(TuningType::WheelRim);
    // The rim group must hold the new models before it is painted below.
    Frames(1);
    a->FrontWheelSetHigh(3);
    a->RearWheelSetHigh(7);
    a->FrontWheelSetRoll(-2);
    a->RearWheelSetRoll(4);
    a->FrontWheelSetSize(8);
    a->RearWheelSetSize(1);
    a->GetExistantCategoryByType(TuningType::Body)->SetNewColor({1.0f, 0.5f, 0.25f, 1.0f});
    a->GetExistantCategoryByType(TuningType::WheelRim)->SetNewColor({0.0f, 0.2f, 0.9f, 1.0f});
    const std::string text = a->TuningToString();
    EXPECT_EQ(text.rfind("2|3|7|-2|4|8|1.0/100/50/25/100|", 0), 0u) << text;

    CarTuning* b = SpawnTunedCar(6.0f);
    // No frame has run on this car, so the loaded set has to take the place of the default set 0
    // that the first frame would mount.
    b->LoadFromStr(text);
    EXPECT_EQ(b->startWheelsID, 2) << "a load before the first frame records its own set";
    EXPECT_EQ(b->wheelsID, 2);
    // Wheels at once ...
    WheelTuner* fl = WheelAt(b, true, false);
    WheelTuner* rr = WheelAt(b, false, true);
    ASSERT_TRUE(fl && rr);
    // Height steps run from 0 to 10 between the lowest and the stock travel: step 3 gives 0.06 +
    // 0.3 x 0.14 = 0.102 and step 7 gives 0.158.
    EXPECT_FLOAT_EQ(fl->wheelPhysics->suspensionDistance, 0.06f + 0.3f * (0.2f - 0.06f));
    EXPECT_FLOAT_EQ(rr->wheelPhysics->suspensionDistance, 0.06f + 0.7f * (0.2f - 0.06f));
    // Size steps scale the radius from 0.75 to 1.25, with step 5 as stock: step 8 gives 1.15 and
    // step 1 gives 0.8.
    EXPECT_FLOAT_EQ(fl->wheelPhysics->radius, 0.33f * (0.75f + 0.8f * 0.5f));
    EXPECT_FLOAT_EQ(rr->wheelPhysics->radius, 0.33f * (0.75f + 0.1f * 0.5f));
    EXPECT_EQ(ModelName(fl), "wheel_offroad");
    // ... colours one frame later, on the groups of the new models.
    EXPECT_NE(b->TuningToString(), text);
    Frames(2);
    EXPECT_EQ(b->TuningToString(), text);
    for (const auto& object : b->GetExistantCategoryByType(TuningType::WheelRim)->TunableObjects)
        EXPECT_FLOAT_EQ(object->GetColor().b, 0.9f);
}

TEST_F(TuningModel, DerivedWheelValuesFollowTheSteps) {
    CarTuning* car = SpawnTunedCar();
    Frames(1);
    // The range is replaced before the steps are set; steps 0 and 10 must then land exactly on its
    // two ends.
    car->minWheelH = 0.1f;
    car->maxWheelH = 1.2f;
    WheelTuner* fl = WheelAt(car, true, false);
    WheelTuner* fr = WheelAt(car, true, true);
    car->FrontWheelSetHigh(0);
    EXPECT_FLOAT_EQ(fl->wheelPhysics->suspensionDistance, 0.1f);
    car->FrontWheelSetHigh(10);
    EXPECT_FLOAT_EQ(fl->wheelPhysics->suspensionDistance, 1.2f);
    car->FrontWheelSetSize(10);
    EXPECT_FLOAT_EQ(car->GetFrontWheelSize(), 1.25f);
    EXPECT_FLOAT_EQ(fl->wheelPhysics->radius, 0.33f * 1.25f);
    // The width grows less than the height: at size 1.25 the x scale is (2 - 1.118) x 1.25, about
    // 1.10, while y is the full 1.25. At size 1 both are 1.
    EXPECT_NEAR(fl->transform()->localScale().x, (2.0f - std::sqrt(1.25f)) * 1.25f, 1e-5f);
    EXPECT_FLOAT_EQ(fl->transform()->localScale().y, 1.25f);
    // The axle tilts in mirror image: -5 turns the left wheel by 22.5 degrees and the right by
    // -22.5, which reads back as 337.5.
    car->FrontWheelSetRoll(-5);
    EXPECT_NEAR(fl->Pivot()->eulerAngles().z, 22.5f, 1e-3f) << "left wheel";
    EXPECT_NEAR(fr->Pivot()->eulerAngles().z, 360.0f - 22.5f, 1e-3f) << "right wheel";
    EXPECT_NEAR(WheelAt(car, false, false)->Pivot()->eulerAngles().z, 0.0f, 1e-3f)
        << "the rear axle keeps its camber";
}

TEST_F(TuningModel, WheelSetsStopAtBothEndsAndTheOldModelsLeaveTheGroups) {
    CarTuning* car = SpawnTunedCar();
    Frames(1);
    // The car is at set 0 already, so a step back has nowhere to go.
    car->PrevWheels(TuningType::WheelTyre);
    EXPECT_EQ(car->wheelsID, 0);
    // Four steps from 0 would reach 4; the id stops at 2.
    for (int i = 0; i < 4; ++i) car->NextWheels(TuningType::WheelDisk);
    EXPECT_EQ(car->wheelsID, 2);
    EXPECT_EQ(car->wheelsSwitchFrom, TuningType::WheelDisk);
    // The replaced models are gone only after this frame, and only then do the groups hold just
    // the new ones.
    Frames(1);
    const TuningCategory* tyres = car->GetExistantCategoryByType(TuningType::WheelTyre);
    ASSERT_NE(tyres, nullptr);
    ASSERT_EQ(tyres->TunableObjects.size(), 4u) << "one tyre per wheel, none of the old models";
    for (const auto& object : tyres->TunableObjects)
        EXPECT_EQ(object->gameObject()->name, "wheel_offroad");
    for (const auto& w : car->Wheels) EXPECT_EQ(w->transform()->childCount(), 2);
}

TEST_F(TuningModel, FaultyStringsStopWithoutHarm) {
    CarTuning* car = SpawnTunedCar();
    Frames(1);
    const std::string before = car->TuningToString();
    {
        // Each block has its own capture, so the warnings of one string are not counted for the
        // other.
        engine::LogCapture log;
        car->LoadFromStr("x");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Cannot load from string too short:x"), 1);
        Frames(2);
        EXPECT_EQ(car->TuningToString(), before);
    }
    {
        // A truncated wheel group keeps the fields read and paints nothing.
        engine::LogCapture log;
        // Only the set and the front height are given; the rear height keeps the 10 it had.
        car->LoadFromStr("1|4");
        Frames(2);
        EXPECT_EQ(car->wheelsID, 1);
        EXPECT_EQ(car->frontWheelH, 4);
        EXPECT_EQ(car->rearWheelH, 10);
        EXPECT_EQ(ModelName(car->Wheels[0].Get()), "wheel_sport") << "the car shows what it keeps";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "stops early"), 1);
    }
    // An id beyond the wheel sets and steps beyond the sliders are brought into range; a
    // colour group that breaks off keeps the entries before the break; unknown groups skip.
    car->LoadFromStr("9|50|10|-8|0|5|5.0/10/20/30/100|7/0/0/99/100|12/1/1/1/1|2/5/5");
    Frames(2);
    EXPECT_EQ(car->wheelsID, 2);
    EXPECT_EQ(car->frontWheelH, 10);
    EXPECT_EQ(car->frontWheelRoll, -5);
    EXPECT_FLOAT_EQ(car->GetExistantCategoryByType(TuningType::Body)->GetColor().g, 0.2f);
    EXPECT_FLOAT_EQ(car->GetExistantCategoryByType(TuningType::WheelRim)->GetColor().b, 0.99f);
    EXPECT_FLOAT_EQ(car->GetExistantCategoryByType(TuningType::Trunk)->GetColor().r, 0.72f)
        << "the broken entry after the unknown group is not applied";

    // Colour steps read in single precision: a stored 53 is written again as 52.
    car->LoadFromStr("0|10|10|0|0|5|5.0/53/59/0/100");
    Frames(2);
    EXPECT_EQ(car->TuningToString().rfind("0|10|10|0|0|5|5.0/52/58/0/100", 0), 0u)
        << car->TuningToString();
}

TEST_F(TuningModel, ParkingKeepsTheFirstPoseAndGivesTheCarBack) {
    CarTuning* car = SpawnTunedCar();
    // Half a second lets the car settle, so the pose noted next is one at rest.
    Frames(30);
    engine::Rigidbody* rb = car->GetComponent<engine::Rigidbody>();
    const Vec3 pose = rb->position();
    car->SetupForTuning({50.0f, 1.0f, 50.0f});
    // Only sideways movement is frozen; the height stays free.
    EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezePositionX |
                                     engine::RigidbodyConstraints::FreezePositionZ);
    Frames(5);
    EXPECT_NEAR(rb->position().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rb->position().z, 50.0f, 1e-3f);
    // Leaving must lead back to the pose from before the first parking, not to the first parking
    // place.
    car->SetupForTuning({60.0f, 1.0f, 60.0f});  // a second parking keeps the first pose
    car->ExitTuning();
    EXPECT_NEAR(Vec3::Distance(rb->position(), pose), 0.0f, 1e-3f);
    EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::None);
}

TEST_F(TuningModel, ARandomMaterialReplacesOneMaterialOnEveryRendererOfTheObject) {
    auto* paint = engine::Assets::Load<engine::Material>("car_road_paint");
    auto* glass = engine::Assets::Load<engine::Material>("car_road_glass");
    auto* dark = engine::Assets::Load<engine::Material>("wheel_sport_rim");
    ASSERT_TRUE(paint && glass && dark);
    auto group = std::make_unique<MaterialRandomGroupSO>();
    // With one material in the group the random choice can only fall on it.
    group->Materials = {dark};

    auto* root = engine::GameObject::Create("Prop");
    auto* applier = root->AddComponent<RandomMaterialApplier>();
    applier->_materialToReplace = paint;
    // The group belongs to this test, so the prop is destroyed at the end, before the group goes.
    applier->_randomMaterialGroup = group.get();
    auto* own = root->AddComponent<engine::MeshRenderer>();
    // Paint is in two slots, so a swap that stopped at the first match would fail.
    own->SetSharedMaterials(std::vector<engine::Material*>{paint, glass, paint});
    auto* child = engine::GameObject::Create("Part");
    child->transform()->SetParent(root->transform());
    auto* other = child->AddComponent<engine::MeshRenderer>();
    other->SetSharedMaterials(std::vector<engine::Material*>{glass});
    Frames(1);
    EXPECT_EQ(own->sharedMaterials(), (std::vector<engine::Material*>{dark, glass, dark}));
    EXPECT_EQ(other->sharedMaterials(), (std::vector<engine::Material*>{glass}));
    engine::Object::DestroyImmediate(root);
}

}  // namespace
