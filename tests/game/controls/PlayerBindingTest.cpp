// Binding the player object to cars: InitializePlayer, PlayerController and the input's
// hold on the car's CarControl.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ai/PositioningAIControl.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/InitializePlayer.h"
#include "game/vehicle/PlayerController.h"
#include "tests/game/controls/PlayerTestWorld.h"

using namespace playertest;
using Vexa::CarController;
using Vexa::PlayerController;

namespace {

// The test framework builds a new fixture for each test, so a test starts with a fresh World and
// no current player.
class PlayerBinding : public ::testing::Test {
protected:
    World world;
};

TEST_F(PlayerBinding, BindingToNullLogsAndStaysUnbound) {
    engine::LogCapture log;
    auto* go = engine::GameObject::Create("part");
    auto* part = go->AddComponent<Vexa::InitializePlayer>();
    // A null car is refused with a return value of false and a single logged error, and the part
    // remains usable for queries.
    EXPECT_FALSE(part->Initialize(nullptr));
    EXPECT_FALSE(part->IsInitialized());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error initialize player: Car is null"), 1);
}

TEST_F(PlayerBinding, FirstFrameBindsTheTargetOrHidesTheObject) {
    CarController* car = world.MakeCar("Target");
    auto* withTarget =
        engine::GameObject::Create("with target")->AddComponent<Vexa::InitializePlayer>();
    // The target is set before the first frame, because that is when the part binds itself. No
    // test code calls Initialize here.
    withTarget->TargetVehicle = car;
    auto* without = engine::GameObject::Create("without")->AddComponent<Vexa::InitializePlayer>();
    world.Frames(1);
    EXPECT_TRUE(withTarget->IsInitialized());
    EXPECT_EQ(withTarget->Car(), car);
    EXPECT_TRUE(withTarget->gameObject()->activeSelf());
    EXPECT_FALSE(without->IsInitialized());
    // With no target there is nothing to bind, so the part switches its own object off.
    EXPECT_FALSE(without->gameObject()->activeSelf());
}

TEST_F(PlayerBinding, PlayerDrivesThePlainCarAndReleasesItOnRebind) {
    CarController* a = world.MakeCar("A");
    CarController* b = world.MakeCar("B");
    PlayerController* player = world.MakePlayer();
    ASSERT_NE(player, nullptr);
    auto* input = World::InputOf(player);

    // Binding sets both sides: the car takes the input as its control and is marked as the
    // player's, and the input knows its car. The player also becomes the shared Instance.
    ASSERT_TRUE(player->Initialize(a));
    EXPECT_EQ(a->CarControl(), input);
    EXPECT_TRUE(a->IsPlayerVehicle);
    EXPECT_TRUE(input->IsInitialized());
    EXPECT_TRUE(input->IsFirstPlayer());
    EXPECT_EQ(PlayerController::Instance.Get(), player);

    int stops = 0;
    // The engine has to be running before the rebind, otherwise there would be nothing to stop and
    // the count of 1 would prove nothing.
    a->OnStopEngineAction.Add([&] { ++stops; });
    a->StartEngine();
    ASSERT_TRUE(player->Initialize(b));  // unbinds A first
    EXPECT_EQ(a->CarControl(), nullptr);
    EXPECT_FALSE(a->IsPlayerVehicle);
    EXPECT_FALSE(a->EngineIsOn());
    EXPECT_EQ(a->EngineRPM(), 0.0f);
    EXPECT_EQ(stops, 1);
    // The same input object moves on to the second car, which is why the first one had to let go
    // of it.
    EXPECT_EQ(b->CarControl(), input);
    EXPECT_EQ(input->Car(), b);
}

TEST_F(PlayerBinding, AiDrivenCarStaysWithTheAi) {
    CarController* bot = world.MakeCar("Bot", CarOptions::With("PositioningAIControl"));
    auto* ai = bot->GetComponent<Vexa::PositioningAIControl>();
    // The AI takes control before the player binds. Binding must respect a control that is already
    // set and not replace it.
    bot->SetCarControl(ai);
    PlayerController* player = world.MakePlayer();
    ASSERT_TRUE(player->Initialize(bot));
    EXPECT_EQ(bot->CarControl(), ai);
    // The input counts as bound although it does not control the car, so IsInitialized alone does
    // not tell who is driving.
    EXPECT_TRUE(World::InputOf(player)->IsInitialized());
    player->Uninitialize();
    EXPECT_EQ(bot->CarControl(), ai);  // the input never held it, so it does not clear it
}

TEST_F(PlayerBinding, UnbindingHidesThePerPlayerObjects) {
    CarController* car = world.MakeCar("Car");
    PlayerController* player = world.MakePlayer();
    ASSERT_TRUE(player->Initialize(car));
    auto* input = World::InputOf(player);
    // Unbinding undoes both sides, the player mark and control on the car and the bound state of
    // player and input, and switches the player's object off.
    player->Uninitialize();
    EXPECT_FALSE(player->IsInitialized());
    EXPECT_FALSE(input->IsInitialized());
    EXPECT_FALSE(player->gameObject()->activeSelf());
    EXPECT_FALSE(car->IsPlayerVehicle);
    EXPECT_EQ(car->CarControl(), nullptr);
}

TEST_F(PlayerBinding, FailedBindingDestroysThePlayerAndStops) {
    PlayerController* player = world.MakePlayer();
    // Becomes false once the player is destroyed. The raw pointer must not be used after that, so
    // the last check goes through this reference.
    engine::Ref<PlayerController> ref(player);
    engine::LogCapture log;
    EXPECT_FALSE(player->Initialize(nullptr));
    // Only the player's own binding complains; its parts are not bound to nothing.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Car is null"), 1);
    // Asked before the next frame, while the player object still exists.
    EXPECT_FALSE(World::InputOf(player)->IsInitialized());
    world.Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(PlayerBinding, ExitNeedsPermissionAndReportsTheCarLeft) {
    CarController* car = world.MakeCar("Car");
    PlayerController* player = world.MakePlayer();
    CarController* left = nullptr;
    int exits = 0;
    // The car arrives as an argument, so a listener can learn which one was left even though the
    // player is unbound afterwards.
    player->OnExitAction.Add([&](CarController* c) {
        left = c;
        ++exits;
    });

    ASSERT_TRUE(player->Initialize(car));
    player->ExitFromCar();  // CanExitFromCar is false
    EXPECT_TRUE(player->IsInitialized());
    EXPECT_EQ(exits, 0);

    // Entering through EnterInCar is what grants permission to leave; plain Initialize above did
    // not. It is called here on a player already bound to the same car.
    player->EnterInCar(car);
    EXPECT_TRUE(player->CanExitFromCar());
    player->ExitFromCar();
    EXPECT_FALSE(player->IsInitialized());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(left, car);
}

TEST_F(PlayerBinding, EnterExitKeyLeavesTheCarOnlyWhenAllowed) {
    CarController* car = world.MakeCar("Car");
    PlayerController* player = world.MakePlayer();
    int exits = 0;
    player->OnExitAction.Add([&](CarController*) { ++exits; });
    ASSERT_TRUE(player->Initialize(car));
    // The key takes the same path as ExitFromCar and is held to the same permission, so this first
    // press changes nothing.
    world.Tap(engine::KeyCode::F);
    EXPECT_TRUE(player->IsInitialized());

    player->EnterInCar(car);
    // Tap runs two frames, one with the key down and one with it up, and the exit must be reported
    // only once.
    world.Tap(engine::KeyCode::F);
    EXPECT_FALSE(player->IsInitialized());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(car->CarControl(), nullptr);
}

TEST_F(PlayerBinding, DestroyedPlayerGivesUpTheCar) {
    CarController* car = world.MakeCar("Car");
    PlayerController* player = world.MakePlayer();
    ASSERT_TRUE(player->Initialize(car));
    engine::Object::Destroy(player->gameObject());
    world.Frames(1);
    // Only the car is looked at from here on, since the player is gone.
    EXPECT_FALSE(car->IsPlayerVehicle);
}

TEST_F(PlayerBinding, GetOrCreateSpawnsOnceFromThePlatformTemplate) {
    for (bool mobile : {false, true}) {
        PlatformOverride platform(mobile);
        // An existing Instance would be returned as it is, so it is cleared to force a new player
        // from the template of this platform.
        PlayerController::Instance = nullptr;
        PlayerController* first = PlayerController::GetOrCreatePlayerController();
        ASSERT_NE(first, nullptr) << "mobile " << mobile;
        EXPECT_EQ(first->gameObject()->name,
                  mobile ? "PlayerController_ForMobile" : "PlayerController");
        // The second call has to find the first player rather than create another.
        EXPECT_EQ(PlayerController::GetOrCreatePlayerController(), first);
        // Removed at once, so that the mobile round does not start with the desktop player still
        // in the world.
        engine::Object::DestroyImmediate(first->gameObject());
    }
}

TEST_F(PlayerBinding, MissingTemplateIsLoggedNotCrashed) {
    // These settings are shared between tests. World saved the template when it was built and puts
    // it back when it is destroyed.
    Vexa::B::ResourcesSettings()->PlayerControllerTemplate = nullptr;
    // Fixes the platform so that the lookup uses the template just cleared and not the mobile one.
    PlatformOverride desktop(false);
    engine::LogCapture log;
    EXPECT_EQ(PlayerController::GetOrCreatePlayerController(), nullptr);
    EXPECT_TRUE(log.Contains("PlayerControllerTemplate"));
}

TEST_F(PlayerBinding, SetWorldPosCopiesThePose) {
    PlayerController* player = world.MakePlayer();
    auto* target = engine::GameObject::Create("target")->transform();
    target->SetPositionAndRotation({3, 4, 5}, engine::Quat::Euler({0, 90, 0}));
    player->SetWorldPos(target);
    // Position and angle are compared with a small tolerance, as the rotation passes through a
    // quaternion and floats round.
    EXPECT_LT((player->transform()->position() - engine::Vec3(3, 4, 5)).Magnitude(), 1e-5f);
    EXPECT_NEAR(player->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
