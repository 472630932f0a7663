// The in-level car switch screen: when it opens, browsing with the binding following each
// car, taking over a car (a police car only after its ad), and going back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/ai/PositioningAIControl.h"
#include "game/garage/CarSelectScreen.h"
#include "game/garage/TuningManager.h"
#include "game/modes/PoliceCarLogic.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarControllerInput.h"
#include "game/vehicle/GameController.h"
#include "tests/game/controls/PlayerTestWorld.h"

using Vexa::CarController;
using Vexa::GameController;

namespace {

// Drives the car select screen directly in a small world of three cars: a plain one, one with an
// AI control component and a police car. The fixture binds the player to the plain car and wires
// only the container, the index text and the ad label; a test that needs the name text adds it
// itself. Calls go to the screen, and results are read back from the game controller (the bound
// car), the player's input component (driving on or off) and the cars. Steps within a test build
// on the car bound by the step before, so their order matters.
class SwitchScreen : public ::testing::Test {
protected:
    SwitchScreen() {
        a = world.MakeCar("A");
        b = world.MakeCar("B", playertest::CarOptions::With("PositioningAIControl"));
        police = world.MakeCar("Police", playertest::CarOptions::With("PoliceCarLogic"));
        gc = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        gc->SearchForBotCars = true;
        world.Frames(1);
        // Set by hand after the first frame, so the browsing order is fixed: a is 1/3, b is 2/3
        // and police is 3/3. The index texts and the wrap-around expected in the tests rest on
        // this order.
        gc->AllCars = {a, b, police};
        gc->UpdateSelectedCars(a);
        auto* go = engine::GameObject::Create("Car select");
        // Kept inactive until the container and labels are assigned, so the component goes active
        // with its fields already set instead of null.
        go->SetActive(false);
        screen = go->AddComponent<CarSelectScreen>();
        auto* view = engine::GameObject::Create("Container", go->transform());
        screen->_carSelectContainer = view->AddComponent<engine::UIView>();
        screen->_carIndexT = engine::GameObject::Create("Index")->AddComponent<engine::Text>();
        screen->_adLabel = engine::GameObject::Create("Ad");
        go->SetActive(true);
        world.Frames(1);
    }
    Vexa::CarControllerInput* Input() { return playertest::World::InputOf(Player()); }
    Vexa::PlayerController* Player() { return static_cast<Vexa::PlayerController*>(gc->Player1()); }

    playertest::World world;
    CarController *a = nullptr, *b = nullptr, *police = nullptr;
    GameController* gc = nullptr;
    CarSelectScreen* screen = nullptr;
};

TEST_F(SwitchScreen, BrowsingWrapsAndTheBindingFollowsWithTheControlsOff) {
    EXPECT_FALSE(screen->_carSelectContainer->IsShown()) << "hidden at creation";
    ASSERT_TRUE(screen->ShowCarSelectionScreen());
    EXPECT_TRUE(screen->IsInUse());
    EXPECT_EQ(screen->_carIndexT->text, "1/3");
    EXPECT_FALSE(Input()->IsEnabledSelf()) << "no driving while choosing";
    screen->PreviousCar();
    EXPECT_EQ(gc->PlayerCar1(), police) << "previous on the first shows the last";
    EXPECT_EQ(screen->_carIndexT->text, "3/3");
    EXPECT_TRUE(screen->_adLabel->activeSelf()) << "a police car costs an ad";
    screen->NextCar();
    EXPECT_EQ(gc->PlayerCar1(), a);
    screen->NextCar();
    EXPECT_EQ(gc->PlayerCar1(), b);
    EXPECT_FALSE(screen->_adLabel->activeSelf());

    // One step back and two forward (police, a, b) leave b bound here. Taking it closes the
    // screen, turns the player's input back on and moves the car's control from its own AI
    // component to that input.
    screen->OnClick_TakeControl();
    EXPECT_FALSE(screen->IsInUse());
    EXPECT_TRUE(Input()->IsEnabledSelf());
    EXPECT_FALSE(b->GetComponent<Vexa::PositioningAIControl>()->IsEnabledSelf());
    EXPECT_EQ(b->CarControl(), Input());
}

TEST_F(SwitchScreen, APoliceCarIsTakenOnlyByItsAdsPayoutAndBackReturns) {
    ASSERT_TRUE(screen->ShowCarSelectionScreen());
    screen->PreviousCar();
    ASSERT_EQ(gc->PlayerCar1(), police);
    screen->OnClick_TakeControl();  // no ad front in this scene: nothing happens
    EXPECT_TRUE(screen->IsInUse());
    screen->RewardCar();
    EXPECT_FALSE(screen->IsInUse());
    EXPECT_TRUE(police->GetComponent<PoliceCarLogic>()->DisableLogic);
    EXPECT_EQ(police->CarControl(), Input());
    screen->RewardCar();  // a second payout with the screen closed hands nothing over
    EXPECT_FALSE(screen->IsInUse());

    // The payout made police the player's car, so that is the one remembered on reopening. Next
    // wraps from 3/3 to a, and going back has to undo that step.
    ASSERT_TRUE(screen->ShowCarSelectionScreen());
    EXPECT_EQ(screen->playerLastCar.Get(), police);
    screen->NextCar();
    screen->OnClick_BackToOldCar();
    EXPECT_EQ(gc->PlayerCar1(), police);
    EXPECT_FALSE(screen->IsInUse());
}

TEST_F(SwitchScreen, TheShownCarsNameComesFromItsLabelOrElseItsOwnName) {
    screen->_carNameT = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
    struct Case {
        CarController* car;
        std::string vehicleName;
        std::string shown;
    } cases[] = {
        {a, "Road car", "Road car"},
        {b, "Pickup truck", "Pickup truck"},
        {police, "Road car", "Police car"},  // a police car is named as one, whatever its kit
        {b, "Hover Van", "Hover Van"},       // no label: the vehicle name as it is
        {b, "", "B"},                        // no vehicle name: the object's
    };
    // The rows run in order on the same cars, so a later row overwrites an earlier name. b ends
    // with an empty vehicle name, which is why the open screen shows "B" for it further down.
    for (const Case& c : cases) {
        c.car->VehicleName = c.vehicleName;
        EXPECT_EQ(CarSelectScreen::DisplayNameOf(c.car), c.shown) << c.vehicleName;
    }
    a->VehicleName = "Hatchback";
    ASSERT_TRUE(screen->ShowCarSelectionScreen());
    EXPECT_EQ(screen->_carNameT->text, "Hatchback") << "the open screen names the shown car";
    screen->NextCar();
    EXPECT_EQ(screen->_carNameT->text, "B");
}

TEST_F(SwitchScreen, NoCarsNoContainerARaceOrTuningAndItStaysShut) {
    ASSERT_TRUE(screen->ShowCarSelectionScreen());
    gc->AllCars.clear();
    screen->NextCar();
    screen->PreviousCar();
    EXPECT_EQ(gc->PlayerCar1(), a) << "an empty car list changes nothing";
    screen->OnClick_BackToOldCar();

    // The return value tells whether the request was dealt with, not whether the screen opened:
    // here it is true with the screen still shut. The flag is static, so it is cleared again
    // before the checks below.
    TuningManager::IsTuning = true;
    EXPECT_TRUE(screen->ShowCarSelectionScreen()) << "handled: no direct switch while tuning";
    EXPECT_FALSE(screen->IsInUse()) << "and no screen over the tuning screen";
    EXPECT_EQ(gc->PlayerCar1(), a);
    TuningManager::IsTuning = false;

    screen->UseCarSelectinoScreen = false;
    EXPECT_FALSE(screen->ShowCarSelectionScreen());
    screen->UseCarSelectinoScreen = true;
    screen->_carSelectContainer = nullptr;
    EXPECT_FALSE(screen->ShowCarSelectionScreen()) << "no screen: the caller switches directly";
}

}  // namespace
