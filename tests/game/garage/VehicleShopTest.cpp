// The garage and shop: ownership, buying, the stored garage slot, browsing, an empty garage,
// selecting, and the camera's framing of a car by its size class.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/widgets/Text.h"
#include "game/garage/GarageCameraMath.h"
#include "game/garage/PriceLabel.h"
#include "game/garage/VehicleShop.h"
#include "tests/game/garage/GarageTestWorld.h"

using garagetest::Car;

namespace {

// The raw pointers stay null until Open fills them, so a test must call Open before it touches the
// shop, its labels or its buttons. The camera test is the exception: it wires a smaller shop by
// hand and sets only the pointers it uses.
class Shop : public ::testing::Test {
protected:
    // A garage with the given categories; its labels and buttons are plain objects.
    VehicleShop* Open(std::vector<VehicleShopPoolSO*> categories) {
        // The garage pool starts empty because the shop fills it with the owned cars; the tests
        // later read it back to see what the shop listed.
        garagePool = world.Pool({});
        auto* go = engine::GameObject::Create("VehicleShop");
        // The object stays inactive while its fields are wired, so the shop starts only at
        // SetActive(true), when the pools, labels and buttons are all in place.
        go->SetActive(false);
        shop = go->AddComponent<VehicleShop>();
        for (auto* p : categories) shop->vehiclePools.emplace_back(p);
        shop->garagePool = garagePool;
        shop->carGOsParent = engine::GameObject::Create("Stand")->transform();
        count = engine::GameObject::Create("Count")->AddComponent<engine::Text>();
        shop->_curCarIDT = count;
        owned = engine::GameObject::Create("Owned");
        shop->_ownedLabel = owned;
        price = engine::GameObject::Create("Buy")->AddComponent<PriceLabel>();
        price->_priceT = engine::GameObject::Create("Price")->AddComponent<engine::Text>();
        shop->_purchaseBtn = price;
        select = engine::GameObject::Create("Select");
        shop->_selectBtnGO = select;
        empty = engine::GameObject::Create("Empty");
        shop->_emptyGarageGO = empty;
        go->SetActive(true);
        world.Frames(1);
        return shop;
    }
    // The preview object is expected to carry the car's save key as its name, so comparing names
    // is enough to tell which car is on the stand.
    std::string Shown() { return shop->carPreviewGO ? shop->carPreviewGO->name : "(none)"; }

    garagetest::GarageWorld world;
    VehicleShopPoolSO* garagePool = nullptr;
    VehicleShop* shop = nullptr;
    engine::Text* count = nullptr;
    engine::GameObject* owned = nullptr;
    PriceLabel* price = nullptr;
    engine::GameObject* select = nullptr;
    engine::GameObject* empty = nullptr;
};

// A price of 0 alone makes a car owned, so "road" is listed in the garage although no ownership
// key was ever written, while "hatch" at 1500 appears only in the shop.
TEST_F(Shop, AFreeCarIsOwnedWithoutAKeyAndTheFirstStartStoresSlotZero) {
    Open({world.Pool({{"road", 0}, {"hatch", 1500}})});
    EXPECT_FALSE(engine::Prefs::HasKey("PVroad"));
    EXPECT_TRUE(shop->InGarageView());
    EXPECT_EQ(Shown(), "road");
    EXPECT_EQ(count->text, "1/1");
    EXPECT_TRUE(owned->activeSelf());
    EXPECT_FALSE(price->gameObject()->activeSelf());
    // The fallback of -1 tells a stored slot 0 apart from a slot that was never stored.
    EXPECT_EQ(engine::Prefs::GetInt("LastGarageSlot", -1), 0);

    shop->OnClick_ToShop();
    shop->OnClick_NextCar();
    EXPECT_EQ(Shown(), "hatch");
    EXPECT_FALSE(owned->activeSelf());
    EXPECT_TRUE(price->gameObject()->activeSelf());
    EXPECT_EQ(price->_priceT->text, "1500");
    EXPECT_EQ(engine::Prefs::GetInt("LastGarageSlot", -1), 0) << "the shop view keeps the slot";
}

TEST_F(Shop, BuyingWithExactlyThePriceOwnsTheCarAndListsItAtItsPoolPosition) {
    // The balance equals the price of "hatch", so this is the boundary case: the purchase must
    // accept equality, and 1500 - 1500 leaves 0.
    engine::Prefs::SetInt("CurrencyMoney", 1500);
    auto* road = world.Pool({{"road", 0}, {"hatch", 1500}});
    auto* trucks = world.Pool({{"truck", 4000}, {"van", 0}});
    Open({road, trucks});
    EXPECT_EQ(count->text, "1/2") << "road and van are free";

    shop->OnClick_ToShop();
    shop->OnClick_NextCar();
    ASSERT_EQ(Shown(), "hatch");
    shop->OnClick_Purchase();
    EXPECT_EQ(world.money->Balance, 0);
    EXPECT_TRUE(engine::Prefs::HasKey("PVhatch"));
    // The fallback "x" would come back if the key were missing, so this checks the stored value
    // itself and not just its absence.
    EXPECT_EQ(engine::Prefs::GetString("PVhatch", "x"), "");
    EXPECT_TRUE(shop->InGarageView()) << "a purchase returns to the garage";
    std::vector<std::string> keys;
    for (const auto& v : garagePool->Vehicles) keys.push_back(v.SaveKey);
    // The bought car is not appended at the end. Owned cars follow the order of the categories and
    // of the cars inside them, so "hatch" lands between "road" and "van".
    EXPECT_EQ(keys, (std::vector<std::string>{"road", "hatch", "van"}));
    EXPECT_EQ(count->text, "1/3");

    // Short of money: refused, nothing changes, the shop view stays.
    shop->SelectCategory(trucks);
    // The capture begins after the successful purchase, so the message found below can come only
    // from the refused one.
    engine::LogCapture log;
    shop->OnClick_Purchase();
    EXPECT_TRUE(log.Contains("!Pruchse no money"));
    EXPECT_FALSE(shop->InGarageView());
    EXPECT_FALSE(engine::Prefs::HasKey("PVtruck"));
    EXPECT_EQ(world.money->Balance, 0);
}

TEST_F(Shop, AStoredSlotOutsideTheOwnedCarsShowsTheFirst) {
    // With three cars the valid slots are 0 to 2. Slot 3 is one past the end and -2 lies below the
    // range, so both fall back to the first car; the label counts from 1, so slot 1 reads "2/3".
    const struct {
        int stored;
        const char* shown;
        const char* count;
    } cases[] = {{3, "a", "1/3"}, {1, "b", "2/3"}, {-2, "a", "1/3"}, {2, "c", "3/3"}};
    for (const auto& c : cases) {
        // Each round wipes the settings first, because the shop of the round before has stored a
        // slot of its own.
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("LastGarageSlot", c.stored);
        Open({world.Pool({{"a", 0}, {"b", 0}, {"c", 0}})});
        EXPECT_EQ(Shown(), c.shown) << "stored " << c.stored;
        EXPECT_EQ(count->text, c.count) << "stored " << c.stored;
        // The old shop is destroyed and given a frame to go before the next round opens another.
        engine::Object::Destroy(shop->gameObject());
        world.Frames(1);
    }
}

TEST_F(Shop, NextAndPreviousWrapAtTheEndsOfThePool) {
    Open({world.Pool({{"a", 0}, {"b", 0}, {"c", 0}})});
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        shop->OnClick_NextCar();
        seen.push_back(Shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "a", "b"}));
    // The browsing above ended on "b", so the first step back shows "a" and the second wraps to
    // "c", whose slot 2 is then stored.
    shop->OnClick_PrevCar();
    shop->OnClick_PrevCar();
    EXPECT_EQ(Shown(), "c") << "previous on the first shows the last";
    EXPECT_EQ(engine::Prefs::GetInt("LastGarageSlot", -1), 2);
    // A frame passes before the children are counted, so that the previews replaced while browsing
    // have left the stand.
    world.Frames(1);
    EXPECT_EQ(shop->carGOsParent->childCount(), 1) << "one preview at a time";
}

TEST_F(Shop, AnEmptyGarageShowsNothingToSelectOrTune) {
    Open({world.Pool({{"hatch", 1500}})});
    EXPECT_EQ(Shown(), "(none)");
    EXPECT_EQ(count->text, "0/0");
    EXPECT_FALSE(select->activeSelf());
    EXPECT_TRUE(empty->activeSelf());
    // With no cars there is no slot to step to and no key to store, so these four calls must leave
    // the settings and the car index untouched.
    shop->OnClick_NextCar();
    shop->OnClick_PrevCar();
    shop->OnClick_Select();
    shop->OnClick_Tuning();
    EXPECT_FALSE(engine::Prefs::HasKey("PVid"));
    EXPECT_EQ(shop->currentCarID, 0);

    shop->OnClick_ToShop();
    EXPECT_EQ(Shown(), "hatch") << "the shop still sells";
    EXPECT_FALSE(empty->activeSelf());
}

// "PVid" holds the key of the selected car, and the tuning text is stored unchanged under "Tuning"
// followed by that same key.
TEST_F(Shop, SelectStoresTheShownCarAndTuningIsStoredUnderItsKey) {
    Open({world.Pool({{"road", 0}, {"hatch", 0}})});
    shop->OnClick_NextCar();
    shop->OnClick_Select();
    EXPECT_EQ(engine::Prefs::GetString("PVid"), "hatch");
    shop->ApplyTuning("0|10|10|0|0|5|5.");
    EXPECT_EQ(engine::Prefs::GetString("Tuninghatch"), "0|10|10|0|0|5|5.");
}

TEST(GarageCamera, TheSizeClassPicksThePoseFieldOfViewAndPreviewScale) {
    using garage::CameraPose;
    const CameraPose start{{0, 2, -6}, engine::Quat::Euler(10, 0, 0)};
    const CameraPose big{{0, 4, -12}, engine::Quat::Euler(20, 0, 0)};
    const auto half = garage::TargetPose(start, big, 1.5f);
    // A size class of 1.5 lies halfway between the limits 1 and 2, hence the blend of 0.5 here and
    // the pitch of 15 between 10 and 20 degrees.
    const engine::Vec3 mid = engine::Vec3::Slerp(start.position, big.position, 0.5f);
    EXPECT_NEAR((half.position - mid).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(half.rotation.EulerAngles().x, 15.0f, 1e-3f);
    EXPECT_FLOAT_EQ(garage::TargetFieldOfView(1.5f), 68.0f);
    // Larger cars are shown slightly smaller: 1.5 to the power 0.2 is about 1.084, which gives a
    // scale of about 0.922.
    EXPECT_NEAR(garage::PreviewScale(1.5f), 1.0f / std::pow(1.5f, 0.2f), 1e-6f);
    // At or below 1 the start pose, at or above 2 the big one.
    EXPECT_NEAR((garage::TargetPose(start, big, 0.7f).position - start.position).Magnitude(), 0,
                1e-5f);
    EXPECT_NEAR((garage::TargetPose(start, big, 3.0f).position - big.position).Magnitude(), 0,
                1e-5f);
    // A size class of 0 or less, or not a number, counts as 1.
    for (float bad : {0.0f, -2.0f, std::nanf("")}) {
        EXPECT_FLOAT_EQ(garage::TargetFieldOfView(bad), 53.0f);
        // Without the substitution a size of 0 would divide by zero, and -2 would raise a negative
        // number to a fractional power, which is not a number.
        EXPECT_FLOAT_EQ(garage::PreviewScale(bad), 1.0f);
    }
    // The field of view arrives at 1 / 1.2 of the move, by a smooth step.
    EXPECT_FLOAT_EQ(garage::FieldOfViewBlend(0.0f), 0.0f);
    // Here the scaled time is 0.5, and the smooth step 3t² - 2t³ gives 0.75 - 0.25 = 0.5.
    EXPECT_NEAR(garage::FieldOfViewBlend(0.5f / 1.2f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(garage::FieldOfViewBlend(1.0f / 1.2f), 1.0f);
}

// Open attaches no camera, so this test builds its own shop, with the labels and buttons left
// unset.
TEST_F(Shop, ThePreviewMovesTheCameraToItsFramingInOneSecond) {
    auto* camGO = engine::GameObject::Create("Garage camera");
    camGO->transform()->SetPosition({0, 2, -6});
    auto* cam = camGO->AddComponent<engine::Camera>();
    cam->fieldOfView = 60.0f;
    garagePool = world.Pool({});
    auto* go = engine::GameObject::Create("VehicleShop");
    go->SetActive(false);
    shop = go->AddComponent<VehicleShop>();
    shop->vehiclePools.emplace_back(world.Pool({{"road", 0}}));
    shop->garagePool = garagePool;
    shop->carGOsParent = engine::GameObject::Create("Stand")->transform();
    shop->_garageCamera = cam;
    // Activation records the camera's current pose as the start pose. The camera may be moved away
    // only after this line, or the shop would record the wrong target.
    go->SetActive(true);
    camGO->transform()->SetPosition({0, 3, -7});  // moved away after the start pose was taken
    world.Frames(1);
    ASSERT_TRUE(shop->CameraMoving());
    // With the frame before, 22 frames of 0.02 s have passed. The field of view runs from 60 to
    // 53, so it is near 56.2 here, just past its middle of 56.5.
    world.Frames(21);  // 0.44 s: the field of view is half way or more
    EXPECT_LT(cam->fieldOfView, 57.0f);
    EXPECT_GT(cam->fieldOfView, 53.0f);
    world.Frames(25);  // past 0.84 s: the field of view is there, the pose not quite
    EXPECT_FLOAT_EQ(cam->fieldOfView, 53.0f);
    EXPECT_GT((camGO->transform()->position() - engine::Vec3(0, 2, -6)).Magnitude(), 1e-3f);
    // The total is now 57 frames or 1.14 s, past the one second the whole move takes.
    world.Frames(10);
    EXPECT_FALSE(shop->CameraMoving());
    EXPECT_NEAR((camGO->transform()->position() - engine::Vec3(0, 2, -6)).Magnitude(), 0, 1e-4f);
}

}  // namespace
