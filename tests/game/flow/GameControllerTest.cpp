// The scene game controller: choosing the player's car, switching cars, the mode managers'
// hooks and the time scale.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "game/ai/PositioningAIControl.h"
#include "game/damage/CarBreakScreen.h"
#include "game/damage/VehicleDamageController.h"
#include "game/garage/CarSelector.h"
#include "game/modes/CarDemolitionScore.h"
#include "game/modes/CarEnterTrigger.h"
#include "game/modes/ChaosManager.h"
#include "game/modes/CollectorManager.h"
#include "game/modes/DeliveryManager.h"
#include "game/modes/DriftManager.h"
#include "game/modes/PlayZoneManager.h"
#include "game/modes/PlayerStunt.h"
#include "game/modes/RaceController.h"
#include "game/modes/StuntManager.h"
#include "game/presentation/CarSpeedVFX.h"
#include "game/vehicle/GameController.h"
#include "game/vehicle/PlayerCarUtils.h"
#include "tests/game/controls/PlayerTestWorld.h"

using namespace playertest;
using Vexa::CarController;
using Vexa::GameController;

namespace {

class SceneController : public ::testing::Test {
protected:
    // Only creates the component. The search for cars and the first binding happen in the next
    // frame, so a test places its cars and sets fields such as _startCar or SearchForBotCars
    // before it calls world.Frames(1).
    GameController* MakeController() {
        return engine::GameObject::Create("GameController")->AddComponent<GameController>();
    }
    engine::Transform* MakeRespawn(const std::string& name, engine::Vec3 at) {
        auto* go = engine::GameObject::Create(name);
        // The tag marks the object as a start position; the controller gathers these into
        // StartPositions.
        go->tag = "Respawn";
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // Accepts null, so a test that finds no player car fails with a readable name instead of
    // crashing.
    static std::string Name(const CarController* car) {
        return car ? car->gameObject()->name : "(none)";
    }

    World world;
};

// A plain TEST, because each pass of the loop needs a fresh World of its own. With _startCar set
// the first car is taken; without it C is, being the last car that is not a bot. The bot counts in
// AllVehicles, which makes 4, but not in AllCars, which stays at 3.
TEST(SceneControllerStart, StartCarIsTheChosenOneElseTheLastPlayerCar) {
    for (bool chooseFirst : {true, false}) {
        World world;
        CarController* a = world.MakeCar("A");
        world.MakeCar("B");
        CarController* c = world.MakeCar("C");
        world.MakeCar("Bot", CarOptions::With("PositioningAIControl"));
        auto* gc = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        if (chooseFirst) gc->_startCar = a;
        world.Frames(1);
        EXPECT_EQ(gc->PlayerCar1(), chooseFirst ? a : c) << chooseFirst;
        EXPECT_EQ(gc->AllCars.size(), 3u);
        EXPECT_EQ(gc->AllVehicles.size(), 4u);
        ASSERT_NE(gc->Player1(), nullptr);
        EXPECT_EQ(gc->Player1()->Car(), gc->PlayerCar1());
    }
}

TEST_F(SceneController, NextCarCyclesThePlayerCarsAndSkipsBots) {
    CarController* a = world.MakeCar("A");
    CarController* b = world.MakeCar("B");
    CarController* bot = world.MakeCar("Bot", CarOptions::With("PositioningAIControl"));
    GameController* gc = MakeController();
    world.Frames(1);
    ASSERT_EQ(gc->AllCars.size(), 2u);
    // B was made last and so is the start car. With two cars in the list, three switches go to A,
    // round to B and to A again.
    std::vector<std::string> order{Name(gc->PlayerCar1())};
    for (int i = 0; i < 3; ++i) {
        gc->SetNextCar();
        order.push_back(Name(gc->PlayerCar1()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "B", "A"}));
    // The player's input must sit on the current car alone. B has to lose it, or one key press
    // would drive both cars, while the bot keeps its own AI control throughout.
    auto* input = World::InputOf(Vexa::PlayerController::Instance.Get());
    EXPECT_EQ(a->CarControl(), input);
    EXPECT_EQ(b->CarControl(), nullptr);
    EXPECT_FALSE(b->IsPlayerVehicle);
    EXPECT_EQ(bot->CarControl(), bot->GetComponent<Vexa::PositioningAIControl>());
}

TEST_F(SceneController, NKeySwitchesCars) {
    world.MakeCar("A");
    world.MakeCar("B");
    GameController* gc = MakeController();
    world.Frames(1);
    // The start car is B, so one press of the key lands on A.
    world.Tap(engine::KeyCode::N);
    EXPECT_EQ(Name(gc->PlayerCar1()), "A");
}

TEST_F(SceneController, SingleCarStays) {
    world.MakeCar("Only");
    GameController* gc = MakeController();
    world.Frames(1);
    // Capturing starts after the first frame, so the line logged by the first binding is not in
    // it. Any such line found below would mean that the single car was bound a second time.
    engine::LogCapture log;
    gc->SetNextCar();
    EXPECT_EQ(Name(gc->PlayerCar1()), "Only");
    EXPECT_FALSE(log.Contains("is initialized"));
}

TEST_F(SceneController, KeepsTheScreenAwakeWhileTheLevelRuns) {
    // Set to a known value first, so that NeverSleep can only come from the controller. The
    // setting is global, which is why the test puts it back at the end.
    engine::Screen::SetSleepTimeout(engine::Screen::SystemSetting);
    world.MakeCar("Only");
    MakeController();
    world.Frames(1);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    engine::Screen::SetSleepTimeout(engine::Screen::SystemSetting);
}

TEST_F(SceneController, BindingNamesThePlayerAfterTheCar) {
    // The capture must exist before the first frame, since the binding logs its line there.
    // Counting exactly one line also shows that the start binds the car once and not twice.
    engine::LogCapture log;
    world.MakeCar("Red");
    GameController* gc = MakeController();
    world.Frames(1);
    EXPECT_EQ(gc->Player1()->gameObject()->name, "PlayerController_Red");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Player for Red is initialized"), 1);
}

TEST_F(SceneController, BotsKeptWhenSearchingForThem) {
    world.MakeCar("A");
    world.MakeCar("Police", CarOptions::With("PoliceCarLogic"));
    GameController* gc = MakeController();
    // With this on, the police car joins AllCars. It is the last car there, so the usual choice of
    // the last one would fall on it if bots were not passed over.
    gc->SearchForBotCars = true;
    world.Frames(1);
    EXPECT_EQ(gc->AllCars.size(), 2u);
    EXPECT_EQ(Name(gc->PlayerCar1()), "A");  // a bot is never the start car
}

TEST_F(SceneController, DeformationStrengthInARace) {
    engine::GameObject::Create("Race")->AddComponent<RaceController>();
    CarController* player = world.MakeCar("Player", CarOptions::Damageable());
    CarController* bot = world.MakeCar("Bot", CarOptions::With("PositioningAIControl", true));
    // Read before the first frame, because the controller scales the multiplier in place when it
    // starts.
    const float base = player->GetComponent<Vexa::VehicleDamageController>()->DeformMultiplier;
    GameController* gc = MakeController();
    gc->GlobalDeformMultiplier = 2.0f;
    world.Frames(1);
    // In a race the player's car takes a further 0.75 on top of the global factor. With a base of
    // 1 and a global factor of 2, the player ends at 1.5 and the bot at 2.
    EXPECT_FLOAT_EQ(player->GetComponent<Vexa::VehicleDamageController>()->DeformMultiplier,
                    base * 2.0f * 0.75f);
    EXPECT_FLOAT_EQ(bot->GetComponent<Vexa::VehicleDamageController>()->DeformMultiplier,
                    base * 2.0f);

    // With one car there would be nothing to switch to anyway. A second one in the list makes sure
    // that it is the race that refuses the switch.
    gc->AllCars.emplace_back(world.MakeCar("Second"));
    engine::LogCapture log;
    gc->SetNextCar();
    EXPECT_TRUE(log.Contains("Cannot change cars in Race mode"));
    EXPECT_EQ(gc->PlayerCar1(), player);
}

TEST_F(SceneController, SpawnsTheFirstCarTemplateOnTheFirstRespawn) {
    auto tpl = std::make_unique<engine::Template>();
    tpl->name = "gc_test_car";
    tpl->SetTree(CarTree("Spawned"));
    engine::Template* car = static_cast<engine::Template*>(engine::Assets::Add(std::move(tpl)));
    auto notCar = std::make_unique<engine::Template>();
    notCar->name = "gc_test_prop";
    // Has a component but no car controller. It stands first in the list of vehicles, so the
    // controller must pass over it to reach the real car.
    notCar->SetTree({{"name", "Crate"}, {"components", {{{"type", "CarLighting"}}}}});
    engine::Template* prop = static_cast<engine::Template*>(engine::Assets::Add(std::move(notCar)));
    auto& available = Vexa::B::GameSettings()->AvailableVehicles;
    // The settings are shared by all tests, so the list is copied here and put back later.
    const auto saved = available;
    available = {prop, car};

    MakeRespawn("R1", {10, 0, 5});
    MakeRespawn("R2", {20, 0, 5});
    MakeRespawn("R3", {30, 0, 5});
    GameController* gc = MakeController();
    world.Frames(1);
    // Restored right after the frame that reads the list and before the ASSERT lines, which leave
    // the test early when they fail and would carry the changed list into later tests.
    available = saved;

    ASSERT_EQ(gc->StartPositions.size(), 3u);
    ASSERT_NE(gc->PlayerCar1(), nullptr);
    EXPECT_EQ(Name(gc->PlayerCar1()), "Spawned");
    // All three respawns differ in x, so landing at x = 10 proves that the first one was used.
    EXPECT_LT((gc->PlayerCar1()->transform()->position() - engine::Vec3(10, 0, 5)).Magnitude(),
              1e-4f);
    EXPECT_EQ(gc->AllCars.size(), 1u);
    EXPECT_EQ(gc->AllVehicles.size(), 1u);
}

TEST_F(SceneController, NothingToDriveIsLoggedAndLeavesThePlayerOut) {
    auto& available = Vexa::B::GameSettings()->AvailableVehicles;
    const auto saved = available;
    // With no car placed in the scene and no template to spawn, the controller is left without
    // either source of a player car.
    available.clear();
    engine::LogCapture log;
    GameController* gc = MakeController();
    world.Frames(1);
    available = saved;
    EXPECT_EQ(gc->PlayerCar1(), nullptr);
    EXPECT_EQ(gc->Player1(), nullptr);
    EXPECT_TRUE(log.Contains("no car in the scene"));
}

TEST_F(SceneController, CarSelectorHandsTheCarOver) {
    // The selector has to be in the scene before the controller starts, because its presence is
    // what stops the controller from choosing a car by itself.
    engine::GameObject::Create("Selector")->AddComponent<CarSelector>();
    CarController* car = world.MakeCar("Chosen");
    engine::LogCapture log;
    GameController* gc = MakeController();
    world.Frames(1);
    EXPECT_TRUE(log.Contains("NotSearching for cars - CarSelector exists"));
    EXPECT_EQ(gc->Player1(), nullptr);
    EXPECT_EQ(gc->PlayerCar1(), nullptr) << "the selector brings the player's car";
    EXPECT_EQ(gc->AllCars.size(), 1u) << "a placed car stays reachable with the next-car key";

    gc->SetNewPlayerCar(car);
    EXPECT_EQ(gc->PlayerCar1(), car);
    // The car was already in the list from the start, so handing it over must not add it a second
    // time.
    EXPECT_EQ(gc->AllCars.size(), 1u);
    EXPECT_TRUE(car->IsPlayerVehicle);
}

TEST_F(SceneController, ManagersHooksFollowThePlayerCar) {
    auto* vfx = engine::GameObject::Create("Speed")->AddComponent<CarSpeedVFX>();
    CarController* a = world.MakeCar("A");
    CarController* b = world.MakeCar("B");
    GameController* gc = MakeController();
    world.Frames(1);
    EXPECT_EQ(vfx->rb.Get(), b->RB());
    EXPECT_NE(b->GetComponent<Vexa::PlayerCarUtils>(), nullptr);

    // Added by hand, as this scene has no stunt or chaos manager to do it. The switch must strip
    // them from the car the player leaves, together with its PlayerCarUtils.
    b->gameObject()->AddComponent<PlayerStunt>();
    b->gameObject()->AddComponent<CarDemolitionScore>();
    gc->SetNextCar();
    world.Frames(1);
    EXPECT_EQ(vfx->rb.Get(), a->RB());
    EXPECT_NE(a->GetComponent<Vexa::PlayerCarUtils>(), nullptr);
    EXPECT_EQ(b->GetComponent<Vexa::PlayerCarUtils>(), nullptr);
    EXPECT_EQ(b->GetComponent<PlayerStunt>(), nullptr);
    EXPECT_EQ(b->GetComponent<CarDemolitionScore>(), nullptr);
}

// The chaos mode's set-up gives the player's car its drift help, ABS and TCS, unless the level
// keeps its cars as they drive there (the city scores chaos beside its other modes).
TEST_F(SceneController, ChaosSetUpSetsTheCarsAssistsOnlyWhenAskedTo) {
    auto* chaos = engine::GameObject::Create("Chaos")->AddComponent<ChaosManager>();
    chaos->SetCarAssists = false;
    CarController* a = world.MakeCar("A");
    CarController* b = world.MakeCar("B");
    // Taken before the controller starts, so these are the car's own values. They are read from A
    // but compared with B, which works because both are built in the same way.
    const float tcs = a->Steer.TCS, abs = a->Steer.ABS, help = a->Steer.HelpDriftIntensity;
    ASSERT_NE(tcs, 0.7f) << "the test needs a car whose own TCS differs from the mode's";
    GameController* gc = MakeController();
    world.Frames(1);
    EXPECT_NE(b->GetComponent<CarDemolitionScore>(), nullptr) << "it still scores the car";
    EXPECT_EQ(b->Steer.TCS, tcs);
    EXPECT_EQ(b->Steer.ABS, abs);
    EXPECT_EQ(b->Steer.HelpDriftIntensity, help);

    // The flag is read at each hand-over, not just at the start: B was bound while it was off, and
    // A gets the mode's assists on the switch that follows.
    chaos->SetCarAssists = true;
    gc->SetNextCar();
    world.Frames(1);
    EXPECT_FLOAT_EQ(a->Steer.TCS, 0.7f);
    EXPECT_FLOAT_EQ(a->Steer.ABS, 0.7f);
    EXPECT_FLOAT_EQ(a->Steer.HelpDriftIntensity, 0.5f);
}

TEST_F(SceneController, DestroyedCarIsNotPicked) {
    world.MakeCar("A");
    CarController* b = world.MakeCar("B");
    CarController* c = world.MakeCar("C");
    GameController* gc = MakeController();
    // Without this, C would be the start car. Starting on B makes the destroyed car the next in
    // line, so the switch has to skip it and wrap round to A.
    gc->_startCar = b;
    world.Frames(1);
    engine::Object::Destroy(c->gameObject());
    world.Frames(1);
    gc->SetNextCar();
    EXPECT_EQ(Name(gc->PlayerCar1()), "A");
    ASSERT_NE(gc->Player1(), nullptr);
    EXPECT_TRUE(gc->Player1()->IsInitialized());
}

TEST_F(SceneController, BrokenCarScreenIsAskedAgainOnEveryBinding) {
    auto* screen = engine::GameObject::Create("Break")->AddComponent<CarBreakScreen>();
    world.MakeCar("Wheelless");  // no drive wheel left: counts as broken
    MakeController();
    world.Frames(1);
    EXPECT_TRUE(screen->IsCarBroken());
}

// Every mode manager the scene holds has its HUD (the first canvas under it) hidden while
// another screen covers the level, and brought back as it was.
TEST_F(SceneController, HidesAndRestoresEveryManagersHud) {
    std::vector<engine::Canvas*> huds;
    // Hangs a canvas below the manager in the given state and notes it in huds. The order of the
    // calls below therefore fixes the indexes that the checks use.
    auto withHud = [&](engine::Behaviour* manager, bool shown) {
        auto* hud = engine::GameObject::Create("Hud", manager->transform());
        hud->AddComponent<engine::RectTransform>();
        auto* canvas = hud->AddComponent<engine::Canvas>();
        canvas->SetEnabled(shown);
        huds.push_back(canvas);
    };
    auto make = [](const char* name) { return engine::GameObject::Create(name); };
    withHud(make("Delivery")->AddComponent<DeliveryManager>(), true);
    withHud(make("Race")->AddComponent<RaceController>(), true);
    withHud(make("Drift")->AddComponent<DriftManager>(), true);
    withHud(make("Chaos")->AddComponent<ChaosManager>(), false);  // hidden before: stays hidden
    withHud(make("Stunt")->AddComponent<StuntManager>(), true);
    withHud(make("PlayZone")->AddComponent<PlayZoneManager>(), true);
    withHud(make("Collector")->AddComponent<CollectorManager>(), true);
    world.MakeCar("A");
    GameController* gc = MakeController();
    world.Frames(1);
    gc->HideAnyManager();
    for (size_t i = 0; i < huds.size(); ++i) EXPECT_FALSE(huds[i]->enabled()) << i;
    gc->ShowAnyManager();
    // Index 3 is the chaos HUD, hidden before HideAnyManager ran. Simply enabling every canvas
    // would fail here, so the earlier state must have been remembered.
    for (size_t i = 0; i < huds.size(); ++i) EXPECT_EQ(huds[i]->enabled(), i != 3) << i;
}

// A second manager of a kind: the delivery manager keeps the first one created, the others
// follow the last; a destroyed instance reads null.
TEST_F(SceneController, SecondManagerOfAKindFollowsItsRule) {
    auto* firstDelivery = engine::GameObject::Create("D1")->AddComponent<DeliveryManager>();
    engine::GameObject::Create("D2")->AddComponent<DeliveryManager>();
    // Checked before any frame has run, so Instance is settled while the components are being
    // added.
    EXPECT_EQ(DeliveryManager::Instance.Get(), firstDelivery);
    engine::GameObject::Create("R1")->AddComponent<RaceController>();
    auto* lastRace = engine::GameObject::Create("R2")->AddComponent<RaceController>();
    EXPECT_EQ(RaceController::Instance.Get(), lastRace);
    engine::Object::Destroy(lastRace->gameObject());
    engine::Object::Destroy(firstDelivery->gameObject());
    world.Frames(1);
    // Instance does not fall back to the other manager of its kind; once the one it held is
    // destroyed, it reads null.
    EXPECT_FALSE(RaceController::Instance);
    EXPECT_FALSE(DeliveryManager::Instance);
}

TEST_F(SceneController, TimeScaleStaysInRangeAndItsLabelShowsOffOne) {
    auto* labelGo = engine::GameObject::Create("TimeScale");
    labelGo->AddComponent<engine::RectTransform>();
    auto* label = labelGo->AddComponent<engine::Text>();
    world.MakeCar("A");
    GameController* gc = MakeController();
    gc->TimeScaleText = label;
    world.Frames(1);
    EXPECT_FALSE(labelGo->activeSelf());

    struct Step {
        float delta, scale;
        bool shown;
        const char* text;
    } steps[] = {{-5.0f, 0.1f, true, "Time scale: 0.1"},
                 {+5.0f, 2.0f, true, "Time scale: 2"},
                 {-1.0f, 1.0f, false, "Time scale: 1"},
                 {-0.5f, 0.5f, true, "Time scale: 0.5"}};
    // Each step builds on the scale the last one left. From 1, -5 stops at 0.1; +5 then stops at
    // 2; -1 gives 1 and -0.5 gives 0.5. At exactly 1 the label is hidden, yet its text is still
    // brought up to date.
    for (const Step& s : steps) {
        gc->ChangeTimeScale(s.delta);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), s.scale) << s.delta;
        EXPECT_EQ(labelGo->activeSelf(), s.shown) << s.delta;
        EXPECT_EQ(label->text, s.text);
    }
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SceneController, PlayerCarReportsTriggerVisits) {
    world.MakeCar("A");
    MakeController();
    world.Frames(1);
    auto* point = engine::GameObject::Create("Delivery point");
    auto* box = point->AddComponent<engine::BoxCollider>();
    auto* trigger = point->AddComponent<CarEnterTrigger>();
    // The controller adds this component when it binds the car, so it can be found only after the
    // first frame.
    auto* utils = engine::FindObjectOfType<Vexa::PlayerCarUtils>();
    ASSERT_NE(utils, nullptr);
    // Called directly, without moving the car through physics. The box sits on the same object as
    // the trigger, which is how the visit reaches it.
    utils->OnTriggerEnter(*box);
    EXPECT_TRUE(trigger->IsPlayerInTrigger());
    utils->OnTriggerExit(*box);
    EXPECT_FALSE(trigger->IsPlayerInTrigger());
}

}  // namespace
