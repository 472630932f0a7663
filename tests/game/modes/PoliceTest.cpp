// Police cars of the shipped template: a ram starts a chase (and only the player's, when the
// car is told so), a second bump keeps the target, the chase watch forgives one far check and
// gives up after two, a chase after the player drove the car drives again, and the light
// bars start when asked before their own first frame and flash out of step.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/ai/PursuitAIControl.h"
#include "game/modes/PoliceCarLogic.h"
#include "game/modes/PoliceSignals.h"
#include "game/vehicle/CarController.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace {

using engine::Vec3;

class PoliceTest : public vehicletest::DrivingRig {
protected:
    PoliceCarLogic* Police(Vec3 at, bool onlyChasePlayer = false) {
        rt.BeginLoading();
        engine::GameObject* go =
            engine::Instantiate(engine::Assets::LoadTemplate("car_police"), at, {});
        auto* logic = go ? go->GetComponent<PoliceCarLogic>() : nullptr;
        if (logic) logic->onlyChasePlayer = onlyChasePlayer;
        rt.FinishLoading({go});
        return logic;
    }

    Vexa::CarController* OtherCar(Vec3 at) {
        return engine::Instantiate(engine::Assets::LoadTemplate("car_road"), at, {})
            ->GetComponent<Vexa::CarController>();
    }

    // The test car drives into whatever stands 15 m ahead of it.
    void Ram() {
        driver->acceleration = 1.0f;
        RunUntil([&] { return car->CurrentSpeed() > 8.0f; }, 4.0f);
        driver->acceleration = 0.0f;
        driver->brakeReverse = 1.0f;
        Run(1.5f);
        driver->brakeReverse = 0.0f;
    }

    void Teleport(Vexa::CarController* c, Vec3 p) {
        c->RB()->SetPosition(p);
        c->RB()->SetVelocity({});
        c->transform()->SetPosition(p);
    }

    static bool SignalsOff(const PoliceSignals* s) {
        return !s->IsFlashing() && !s->lightRed->enabled() && !s->lightBlue->enabled() &&
               !s->alarmAS->isPlaying();
    }
};

TEST_F(PoliceTest, ARamStartsAChaseOfTheRammerAndASecondBumpKeepsIt) {
    PoliceCarLogic* player_only = Police({60.0f, 0.6f, 15.0f}, true);
    PoliceCarLogic* police = Police({0.0f, 0.6f, 15.0f});
    ASSERT_TRUE(police && player_only);
    ASSERT_TRUE(police->policeSignals);
    Step();
    EXPECT_FALSE(police->IsInChase);
    EXPECT_TRUE(SignalsOff(police->policeSignals.Get()));

    // Without a game controller no car is the player's: the player-only car ignores a ram.
    SpawnCar({60.0f, 0.6f, 0.0f});
    Ram();
    EXPECT_FALSE(player_only->IsInChase);

    SpawnCar({0.0f, 0.6f, 0.0f});
    Ram();
    ASSERT_TRUE(police->IsInChase);
    EXPECT_EQ(police->Target(), car->RB());
    EXPECT_TRUE(police->pursuitAIControl->enabled());
    EXPECT_TRUE(police->policeSignals->IsFlashing());
    EXPECT_TRUE(police->policeSignals->alarmAS->isPlaying());
    // Rammed at under 30 m: it sees the car at once and drives at it.
    Run(0.5f);
    EXPECT_TRUE(police->SeesTarget());

    Vexa::CarController* rammer = car;
    Vexa::CarController* other = OtherCar(police->transform()->position() + Vec3(2.5f, 0, 0));
    Run(2.0f);
    EXPECT_EQ(police->Target(), rammer->RB());
    EXPECT_NE(police->Target(), other->RB());
    EXPECT_EQ(police->ChasesStarted(), 1);
}

TEST_F(PoliceTest, OneFarCheckIsForgivenTwoEndTheChaseAtRestWithLightsOff) {
    PoliceCarLogic* police = Police({0.0f, 0.6f, 0.0f});
    Vexa::CarController* target = OtherCar({0.0f, 0.6f, 20.0f});
    Step();
    police->StartChasing(target);
    Run(1.0f);
    // 250 m away at the 2.5 s check, back to 150 m before the 5 s grace ends.
    Teleport(target, police->transform()->position() + Vec3(0, 0, 250.0f));
    Run(3.0f);
    Teleport(target, police->transform()->position() + Vec3(0, 0, 150.0f));
    Run(6.0f);
    EXPECT_TRUE(police->IsInChase);

    // Beyond 200 m at two checks 5 s apart: given up.
    Teleport(target, police->transform()->position() + Vec3(0, 0, 400.0f));
    const float ran = RunUntil([&] { return !police->IsInChase; }, 12.0f);
    EXPECT_FALSE(police->IsInChase);
    EXPECT_GE(ran, 5.0f);
    EXPECT_LE(ran, 7.6f);
    Vexa::PursuitAIControl* ai = police->pursuitAIControl.Get();
    EXPECT_FALSE(ai->enabled());
    EXPECT_FALSE(ai->TargetRB);
    EXPECT_TRUE(ai->HandBrake());
    EXPECT_EQ(ai->Vertical(), 0.0f);
    EXPECT_TRUE(SignalsOff(police->policeSignals.Get()));
    // Rolling out from the chase on the handbrake alone.
    auto* policeCar = police->GetComponent<Vexa::CarController>();
    EXPECT_LT(RunUntil([&] { return policeCar->CurrentSpeed() < 0.5f; }, 15.0f), 15.0f);
}

TEST_F(PoliceTest, AChaseAfterThePlayerDroveTheCarDrivesAgainAndAGoneTargetEndsIt) {
    PoliceCarLogic* police = Police({0.0f, 0.6f, 0.0f});
    Vexa::CarController* target = OtherCar({0.0f, 0.6f, 25.0f});
    auto* policeCar = police->GetComponent<Vexa::CarController>();
    Step();
    // The player took the car over and left it: its control source is the player's record.
    auto* playerRecord = police->gameObject()->AddComponent<vehicletest::VehicleTestDriver>();
    policeCar->SetCarControl(playerRecord);
    police->StartChasing(target);
    EXPECT_EQ(policeCar->CarControl(), police->pursuitAIControl.Get());
    Run(2.0f);
    EXPECT_GT(policeCar->CurrentSpeed(), 2.0f);

    engine::Object::Destroy(target->gameObject());
    Run(3.0f);
    EXPECT_FALSE(police->IsInChase);
    EXPECT_TRUE(SignalsOff(police->policeSignals.Get()));
}

TEST_F(PoliceTest, SignalsAskedBeforeTheirFirstFrameStartAndCarsFlashOutOfStep) {
    rt.BeginLoading();
    auto* a = engine::Instantiate(engine::Assets::LoadTemplate("car_police"), {0, 0.6f, 0}, {});
    auto* b = engine::Instantiate(engine::Assets::LoadTemplate("car_police"), {6, 0.6f, 0}, {});
    a->GetComponent<PoliceCarLogic>()->_fireAlarmAtStart = true;
    // Asked before the signals' own first frame, which switches them off as its set-up.
    a->GetComponentInChildren<PoliceSignals>(true)->StartSpecialSignals();
    PoliceSignals* sb = b->GetComponentInChildren<PoliceSignals>(true);
    ASSERT_TRUE(sb);
    sb->_fireAtStart = true;
    rt.FinishLoading({a, b});
    Step();
    PoliceSignals* sa = a->GetComponentInChildren<PoliceSignals>();
    ASSERT_TRUE(sa->IsFlashing());
    ASSERT_TRUE(sb->IsFlashing());
    EXPECT_NE(sa->lgihtsSwitchDelay, sb->lgihtsSwitchDelay);
    EXPECT_GE(sa->lgihtsSwitchDelay, 0.9f);
    EXPECT_LE(sa->lgihtsSwitchDelay, 1.1f);
    EXPECT_EQ(sa->Phase(), 1);
    EXPECT_FLOAT_EQ(sa->lightRed->intensity, 1.0f);
    EXPECT_FLOAT_EQ(sa->lightBlue->range, 0.1f);
    EXPECT_EQ(sa->light1->sharedMaterial(), sa->lightsA.Get());
    EXPECT_EQ(sa->light2->sharedMaterial(), sa->lightsB.Get());
    Run(sa->lgihtsSwitchDelay + 0.05f);
    EXPECT_EQ(sa->Phase(), 2);
    EXPECT_FLOAT_EQ(sa->lightBlue->intensity, 1.5f);
    EXPECT_FLOAT_EQ(sa->lightRed->range, 0.1f);
    // Out of step: each car's routine keeps its own phase length (the draws can land within
    // one frame of each other, so the lengths are set apart here).
    sa->lgihtsSwitchDelay = 0.95f;
    sb->lgihtsSwitchDelay = 1.05f;
    bool apart = false;
    for (int i = 0; i < 1000 && !apart; ++i) {
        Step();
        apart = sa->Phase() != sb->Phase();
    }
    EXPECT_TRUE(apart);

    engine::LogCapture log;
    auto* plain = engine::Instantiate(engine::Assets::LoadTemplate("car_road"), {20, 0.6f, 0}, {});
    plain->AddComponent<PoliceCarLogic>();
    EXPECT_TRUE(log.Contains("No PoliceSingals on police car"));
}

}  // namespace
