// The drift, chaos and stunt scoring: the rules of a moment, the multipliers and their texts,
// when a run starts and ends, what it banks, records and pays.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/ui/widgets/Text.h"
#include "game/damage/DamageData.h"
#include "game/damage/VehicleDamageController.h"
#include "game/garage/CurrencySO.h"
#include "game/modes/CarDemolitionScore.h"
#include "game/modes/ChaosManager.h"
#include "game/modes/DestructableHealth.h"
#include "game/modes/DriftLevelStat.h"
#include "game/modes/DriftManager.h"
#include "game/modes/PlayerStunt.h"
#include "game/modes/ScoreText.h"
#include "game/modes/StuntLevelStat.h"
#include "game/modes/StuntManager.h"
#include "game/modes/StuntTarget.h"
#include "game/modes/StuntTargetsManager.h"
#include "game/services/SaveLoad.h"
#include "tests/game/controls/PlayerTestWorld.h"

namespace {

using engine::Vec3;

// Fixture for the rules that touch the clock, the stored bests or a currency. Those are reached
// through static calls, so values left by one test would carry into the next; the constructor
// therefore clears them all before a test body runs.
class Scoring : public ::testing::Test {
protected:
    Scoring() {
        engine::Log::SetEcho(false);
        engine::Time::Reset();
        SaveLoad::Reset();
        engine::Prefs::DeleteAll();
        money = std::make_unique<CurrencySO>();
        money->name = "Money";
    }
    ~Scoring() override {
        // Members are destroyed only after this body, so the currency and the runtime still exist
        // while the balances and the save state are reset.
        CurrencySO::ResetAll();
        SaveLoad::Reset();
    }
    template <class T>
    T* Make(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    static engine::Text* Label(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }
    // A velocity `angle` degrees to the right of the forward axis (+Z).
    static Vec3 Slide(float speed, float angle) {
        // The rotation keeps the length: a speed of 10 at 40 degrees stays 10 m/s, with about 7.66
        // of it along +Z.
        return engine::Quat::Euler(0.0f, angle, 0.0f) * Vec3(0.0f, 0.0f, speed);
    }

    engine::Runtime rt;
    std::unique_ptr<CurrencySO> money;
};

// The tenths are cut, not rounded: 1.37 has to read "1.3X". A multiplier of 1 gives a font size of
// 10^0.6 + 30, about 33.98, and one of 100 gives exactly 60.
TEST(ScoreTexts, MultiplierTextTruncatesToTenthsAndTheFontGrowsWithIt) {
    const struct {
        float score;
        const char* text;
    } drift[] = {{0.0f, "1.0X"}, {100.0f, "1.2X"}, {1000.0f, "2.0X"}, {10000.0f, "4.8X"}};
    for (const auto& c : drift)
        EXPECT_EQ(ScoreText::Multiplier(DriftManager::Multiplier(c.score)), c.text) << c.score;
    EXPECT_EQ(ScoreText::Multiplier(1.37f), "1.3X");
    EXPECT_FLOAT_EQ(ScoreText::MultiplierFontSize(1.0f), std::pow(10.0f, 0.6f) + 30.0f);
    EXPECT_FLOAT_EQ(ScoreText::MultiplierFontSize(100.0f), 60.0f);
    EXPECT_EQ(ScoreText::Gain(250.9f), "+250");
}

// Both thresholds are exclusive: with a minimum angle of 27, 27 degrees fails and 28 passes, and a
// speed equal to the minimum of 6 fails. The sign of the angle does not matter. 99 degrees still
// counts and 100 does not; the upper speed limit is pinned only to lie above 10 and at or below
// 400 m/s.
TEST(DriftRules, AMomentCountsOnlyAboveBothThresholdsAndBelowTheSpinLimits) {
    const struct {
        float speed, angle;
        bool counts;
    } cases[] = {
        {7.0f, 27.0f, false},   {7.0f, 28.0f, true},  {6.0f, 40.0f, false},   {7.0f, -28.0f, true},
        {10.0f, 100.0f, false}, {10.0f, 99.0f, true}, {400.0f, 40.0f, false}, {10.0f, 10.0f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DriftManager::IsDriftMoment(c.speed, c.angle, 6.0f, 27.0f), c.counts)
            << c.speed << " m/s at " << c.angle << " deg";
}

TEST_F(Scoring, SlidesTwoAndAHalfSecondsApartAreOneDriftThreeAndAHalfAreTwo) {
    for (float gap : {2.5f, 3.5f}) {
        // The first gap stores a best time of 7.5 s. Left in place it would beat the 4 s of the
        // second gap, and the check on the longest drift would read the old record.
        engine::Prefs::DeleteAll();
        auto* drift = Make<DriftManager>("Drift");
        const Vec3 forward(0.0f, 0.0f, 1.0f);
        // A clock made by hand and shared by both lambdas: each segment starts where the last one
        // stopped, and UpdateDrift sees only this time, not the runtime's.
        float t = 1.0f;
        auto slide = [&](float seconds) {
            for (float end = t + seconds; t < end; t += 0.02f)
                drift->UpdateDrift(t, Slide(10.0f, 40.0f), forward, 0.02f);
        };
        auto straight = [&](float seconds) {
            // Still 10 m/s, well over the speed threshold, but at an angle of 0, so only the grace
            // time keeps a drift alive here.
            for (float end = t + seconds; t < end; t += 0.02f)
                drift->UpdateDrift(t, Vec3(0.0f, 0.0f, 10.0f), forward, 0.02f);
        };
        slide(1.0f);
        straight(gap);
        slide(1.0f);
        // Longer than the 3 s grace, so the last drift is closed and banked before the checks.
        straight(3.5f);
        EXPECT_FALSE(drift->IsDrifting()) << gap;
        EXPECT_EQ(drift->DriftsBanked(), gap < 3.0f ? 1 : 2) << gap;
        EXPECT_GT(drift->TotalDriftScore(), 0) << gap;
        // No scene is loaded in these tests, and the bests are read back under level index -1.
        EXPECT_EQ(DriftManager::GetBestDriftScore(-1) > 0, true) << gap;
        // One drift lasts from its first sliding moment to its end, grace included.
        const float longest = gap < 3.0f ? 1.0f + gap + 1.0f + 3.0f : 1.0f + 3.0f;
        // For the 2.5 s gap this is 1 + 2.5 + 1 + 3 = 7.5 s in one drift; for 3.5 s each drift is
        // 1 + 3 = 4 s. The tolerance covers the 0.02 s steps.
        EXPECT_NEAR(DriftManager::GetBestDriftTime(-1), longest, 0.05f) << gap;
        engine::Object::Destroy(drift->gameObject());
        rt.Frame(0.02f);
    }
}

TEST_F(Scoring, ADriftOf250Point9ShowsPlus250BanksItAndPaysTwo) {
    auto* drift = Make<DriftManager>("Drift");
    drift->_gainDriftScore = Label("Gain");
    drift->_totalDriftScore = Label("Total");
    drift->_rewardCurrency = money.get();
    const Vec3 forward(0.0f, 0.0f, 1.0f);
    // Points scale with the level multiplier, so dividing 250.9 by the worth of one such frame
    // makes the single sliding frame below gain 250.9.
    drift->LevelMultiplier = 250.9f / DriftManager::MomentPoints(1.0f, 10.0f, 40.0f, 0.02f);
    drift->UpdateDrift(1.0f, Slide(10.0f, 40.0f), forward, 0.02f);
    EXPECT_NEAR(drift->GainedDriftScore(), 250.9f, 0.01f);
    // Driving straight 3.1 s after the only sliding moment is past the 3 s grace, so this call
    // ends the drift, banks it and pays.
    drift->UpdateDrift(4.1f, forward, forward, 0.02f);
    EXPECT_EQ(drift->_gainDriftScore->text, "+250");
    EXPECT_EQ(drift->_totalDriftScore->text, "250");
    EXPECT_EQ(drift->TotalDriftScore(), 250);
    // One unit of money per full hundred points: 250 pays 2 and the remaining 50 pays nothing.
    EXPECT_EQ(money->Balance, 2);
    EXPECT_EQ(DriftManager::GetBestDriftScore(-1), 250);
}

TEST_F(Scoring, StoppingWithoutARunningDriftOrChaosBanksRecordsAndPaysNothing) {
    // The capture has to exist before the stops, because an unchanged balance alone would not show
    // that a payment had been tried and refused.
    engine::LogCapture log;
    auto* drift = Make<DriftManager>("Drift");
    drift->_rewardCurrency = money.get();
    auto* chaos = Make<ChaosManager>("Chaos");
    chaos->_rewardCurrency = money.get();
    rt.Frame(0.5f);
    drift->StopDrift();
    chaos->StopMechanic();
    // -1 is what the getters return when nothing is stored, so a stored 0 would fail here as well.
    EXPECT_EQ(DriftManager::GetBestDriftScore(-1), -1);
    EXPECT_EQ(DriftManager::GetBestDriftTime(-1), -1.0f);
    EXPECT_EQ(ChaosManager::GetBestChaosScore(-1), -1);
    EXPECT_EQ(drift->DriftsBanked(), 0);
    EXPECT_FALSE(log.Contains("Cannot ADD"));
    EXPECT_EQ(money->Balance, 0);
}

// Up to 8 m/s the multiplier stays 1. Above that it is (speed - 8)^0.7 / 3 + 1: 9 m/s gives 1.33,
// shown as "1.3X", and 35 m/s gives about 4.35, shown as "4.3X". Damage points ignore the sign of
// the force and drop the fraction.
TEST(ChaosRules, SpeedMultiplierAndDamagePoints) {
    const struct {
        float speed;
        const char* text;
    } cases[] = {{0.0f, "1.0X"}, {8.0f, "1.0X"}, {35.0f, "4.3X"}, {9.0f, "1.3X"}};
    for (const auto& c : cases)
        EXPECT_EQ(ScoreText::Multiplier(ChaosManager::SpeedMultiplier(c.speed)), c.text) << c.speed;
    EXPECT_NEAR(ChaosManager::SpeedMultiplier(35.0f), std::pow(27.0f, 0.7f) / 3.0f + 1.0f, 1e-5f);
    EXPECT_EQ(ChaosManager::DamagePoints(1000.0f), 33);
    EXPECT_EQ(ChaosManager::DamagePoints(-1000.0f), 33);
    EXPECT_EQ(ChaosManager::DamagePoints(0.0f), 0);
}

TEST_F(Scoring, AChaosOf199PaysOneAnd99PaysNothingTheBestIsStored) {
    auto* chaos = Make<ChaosManager>("Chaos");
    chaos->_rewardCurrency = money.get();
    chaos->RetriveTime = 2.0f;
    rt.Frame(0.5f);
    chaos->IncreaseChaos(199);  // no player body: the multiplier is 1
    EXPECT_TRUE(chaos->IsRunning());
    // 30 frames of 0.1 s make 3 s, past the retrieve time of 2 s set above.
    for (int i = 0; i < 30; ++i) rt.Frame(0.1f);
    chaos->UpdateChaos(engine::Time::time(), 0.0f);  // a frame with the car, past the grace time
    EXPECT_FALSE(chaos->IsRunning());
    EXPECT_EQ(money->Balance, 1);
    EXPECT_EQ(ChaosManager::GetBestChaosScore(-1), 199);
    chaos->IncreaseChaos(99);
    // The second run is ended by hand instead of by time; both ways bank the score, and 99 is
    // short of the first hundred that pays.
    chaos->StopMechanic();
    EXPECT_EQ(money->Balance, 1);
    // The total adds up over runs, 199 + 99, while the best keeps the larger single run.
    EXPECT_EQ(chaos->TotalScore(), 298);
    EXPECT_EQ(ChaosManager::GetBestChaosScore(-1), 199);
    // Without a player body nothing is near.
    chaos->IncreaseScoreIfNear(50, Vec3::Zero());
    EXPECT_FALSE(chaos->IsRunning());
}

// The points come from the prop and not from the blow: 60000 and 50000 both give 300, three times
// a threshold of 100. Two hits of 4000 leave the prop standing and score nothing.
TEST_F(Scoring, AHealthPropWearsDownIsDestroyedOnceAndScoresThreeTimesItsThreshold) {
    const struct {
        float impulse;
        bool destroyed;
        int points;
    } cases[] = {{60000.0f, true, 300}, {50000.0f, true, 300}, {4000.0f, false, 0}};
    for (const auto& c : cases) {
        auto* chaos = Make<ChaosManager>("Chaos");
        auto* prop = Make<DestructableHealth>("Prop");
        rt.Frame(0.5f);
        const Vec3 point(1.0f, 0.0f, 0.0f);
        prop->TakeHit(c.impulse, &point);
        // On a prop already destroyed this hit must add nothing: the score stays 300 rather than
        // 600 and the count stays 1.
        prop->TakeHit(c.impulse, nullptr);  // a second hit in the same step, without contacts
        EXPECT_EQ(prop->IsDestroyed(), c.destroyed) << c.impulse;
        EXPECT_EQ(static_cast<int>(chaos->GainedScore()), c.points) << c.impulse;
        EXPECT_EQ(chaos->Destroyed(), c.destroyed ? 1 : 0) << c.impulse;
        // A new manager is made for each case, so the gained score and the destroyed count start
        // from zero.
        engine::Object::Destroy(chaos->gameObject());
        rt.Frame(0.02f);
    }
}

TEST_F(Scoring, StuntCategoriesScoreOnTheirOwnRulesAndGraceTimes) {
    auto* stunts = Make<StuntManager>("Stunts");
    StuntManager::StepInput in;
    in.dt = 0.02f;
    // 30 m/s straight on the ground: speed points only.
    in.now = 1.0f;
    in.speed = 30.0f;
    in.drivingWheelOnGround = true;
    stunts->UpdateMechanic(in);
    // 30 m/s enters as 3.0: 3^0.55 is about 1.83, times 0.02 s, times 2, gives roughly 0.073
    // points for the step.
    EXPECT_NEAR(stunts->Gained(StuntManager::kSpeed), std::pow(3.0f, 0.55f) * 0.02f * 2.0f, 1e-6f);
    EXPECT_EQ(stunts->Gained(StuntManager::kDrift), 0.0f);
    EXPECT_EQ(stunts->Gained(StuntManager::kJump), 0.0f);
    // Sliding with every wheel in the air: a jump, no drift.
    in.now = 1.02f;
    // Speed and angle alone would make a drift; having no driving wheel on the ground is what
    // rules it out.
    in.speed = 20.0f;
    in.angleDeg = 45.0f;
    in.drivingWheelOnGround = false;
    in.airborne = true;
    stunts->UpdateMechanic(in);
    EXPECT_TRUE(stunts->IsActive(StuntManager::kJump));
    EXPECT_FALSE(stunts->IsActive(StuntManager::kDrift));
    // Back on the ground and slow: speed stops after 3 s, the jump only after 5 s.
    in.airborne = false;
    in.speed = 5.0f;
    in.angleDeg = 0.0f;
    // Ends almost 4 s after the airborne step at 1.02: beyond the 3 s of speed, but within the 5 s
    // of the jump.
    for (in.now = 1.04f; in.now < 5.0f; in.now += 0.02f) stunts->UpdateMechanic(in);
    EXPECT_FALSE(stunts->IsActive(StuntManager::kSpeed));
    EXPECT_TRUE(stunts->IsActive(StuntManager::kJump));
    // Carries on from the same clock to 6.5, about 5.5 s after the jump step, so the jump's grace
    // has run out too.
    for (; in.now < 6.5f; in.now += 0.02f) stunts->UpdateMechanic(in);
    EXPECT_FALSE(stunts->IsActive(StuntManager::kJump));
    EXPECT_EQ(stunts->Count(StuntManager::kSpeed), 1);
    EXPECT_EQ(stunts->Count(StuntManager::kJump), 1);
    EXPECT_EQ(stunts->Count(StuntManager::kDrift), 0);
    EXPECT_GT(stunts->TotalGainScore(), 0.0f);  // stopped categories keep their points in the run
}

// The reward itself opens the run, ten frames of 0.1 s give it a length of 1 s, and the stop banks
// it. 4999 pays 49 because the last 99 points do not fill a hundred, and the run's score is back
// at 0 afterwards.
TEST_F(Scoring, AStuntRunOf4999PaysFortyNineAndStoresTheBestRunAndItsTime) {
    engine::LogCapture log;
    auto* stunts = Make<StuntManager>("Stunts");
    stunts->_rewardCurrency = money.get();
    stunts->StuntReward(4999);
    for (int i = 0; i < 10; ++i) rt.Frame(0.1f);
    stunts->StopMechanic();
    EXPECT_EQ(money->Balance, 49);
    EXPECT_EQ(StuntManager::GetBestScore(-1), 4999);
    EXPECT_TRUE(log.Contains("New SscoreHS"));
    EXPECT_NEAR(StuntManager::GetBestTime(-1), 1.0f, 0.05f);
    EXPECT_EQ(stunts->TotalGainScore(), 0.0f);
}

TEST_F(Scoring, TargetsKeepTheirActiveCountAndAUsedOneIsNeverItsOwnReplacement) {
    // Five targets leave two spares beside the three active ones; three targets leave none, which
    // is the case where the active list must shrink.
    for (int count : {5, 3}) {
        auto* manager = Make<StuntTargetsManager>("Targets");
        auto* stunts = Make<StuntManager>("Stunts");
        std::vector<StuntTarget*> targets;
        for (int i = 0; i < count; ++i)
            targets.push_back(Make<StuntTarget>("T" + std::to_string(i)));
        rt.Frame(0.02f);
        EXPECT_EQ(manager->activeTargets.size(), 3u) << count;
        for (int round = 0; round < 20; ++round) {
            ASSERT_FALSE(manager->activeTargets.empty());
            // Taken before PlayerEnter, which changes the list: afterwards the front is a
            // different target.
            StuntTarget* used = manager->activeTargets.front().Get();
            used->PlayerEnter();
            EXPECT_FALSE(used->canBeUsed);
            EXPECT_FALSE(used->gameObject()->activeSelf());
            for (const auto& active : manager->activeTargets) EXPECT_NE(active.Get(), used);
            // With spare targets one takes its place; with all of them active the first used
            // one just goes, and from then on the pool holds one.
            EXPECT_EQ(manager->activeTargets.size(), count > 3 ? 3u : 2u) << count;
        }
        // Twenty rounds at 1000 points for each target used, so every entry scored exactly once.
        EXPECT_EQ(stunts->TotalGainScore(), 20000.0f) << count;
        // The targets go along with their manager, so the next count starts with only its own
        // targets in the pool.
        for (auto* t : targets) engine::Object::Destroy(t->gameObject());
        engine::Object::Destroy(manager->gameObject());
        engine::Object::Destroy(stunts->gameObject());
        rt.Frame(0.02f);
    }
    // The limits belong to the higher tier: 1500 is already tier 2 and 5000 already tier 4.
    EXPECT_EQ(StuntTarget::Tier(1499), 1);
    EXPECT_EQ(StuntTarget::Tier(1500), 2);
    EXPECT_EQ(StuntTarget::Tier(4999), 3);
    EXPECT_EQ(StuntTarget::Tier(5000), 4);
}

TEST_F(Scoring, LevelButtonsShowTheStoredBestsOrDashes) {
    engine::Prefs::SetInt("DscoreHS4", 1234);
    // Shown as "01:15,25": one minute, 15 seconds and 25 hundredths. The fraction .256 is cut,
    // where rounding would give 26.
    engine::Prefs::SetFloat("DtimeHS4", 75.256f);
    engine::Prefs::SetFloat("DtimeHS6", 0.5f);  // under a second: no drift worth showing
    // A valid score, yet its button shows a dash: the time under a second hides the score as well.
    engine::Prefs::SetInt("DscoreHS6", 3);
    engine::Prefs::SetInt("SscoreHS5", 4999);
    const struct {
        int level;
        const char* time;
        const char* score;
        const char* stunt;
    } cases[] = {
        {4, "01:15,25", "1234", "-"}, {6, "--:--:--", "-", "-"}, {5, "--:--:--", "-", "4999"}};
    for (const auto& c : cases) {
        auto* drift = Make<DriftLevelStat>("Drift button");
        // The level number completes the stored key, so 4 reads "DscoreHS4" and "DtimeHS4". It and
        // the labels are set before the frame that fills in the texts.
        drift->levelSeed = c.level;
        drift->bestTimeT = Label("Time");
        drift->bestScoreT = Label("Score");
        auto* stunt = Make<StuntLevelStat>("Stunt button");
        stunt->levelSeed = c.level;
        stunt->bestScoreT = Label("Stunt");
        rt.Frame(0.02f);
        EXPECT_EQ(drift->bestTimeT->text, c.time) << c.level;
        EXPECT_EQ(drift->bestScoreT->text, c.score) << c.level;
        EXPECT_EQ(stunt->bestScoreT->text, c.stunt) << c.level;
    }
    auto* orphan = Make<DriftLevelStat>("No level");
    // A Ref reads null once its object is gone, which a plain pointer could not show.
    engine::Ref<engine::GameObject> go = orphan->gameObject();
    rt.Frame(0.02f);
    rt.Frame(0.02f);
    EXPECT_FALSE(go);  // a button without a level number goes
}

// The car's score listeners follow its damage reports and stop when they go, however they go.
TEST(ScoreListeners, FollowTheCarsDamageAndUnsubscribeWhenRemoved) {
    playertest::World world;
    // This test does not use the fixture, so it has to clear the saved state itself.
    SaveLoad::Reset();
    engine::Prefs::DeleteAll();
    auto* chaos = engine::GameObject::Create("Chaos")->AddComponent<ChaosManager>();
    auto* stunts = engine::GameObject::Create("Stunts")->AddComponent<StuntManager>();
    Vexa::CarController* car = world.MakeCar("Car", playertest::CarOptions::Damageable());
    auto* damage = car->GetComponent<Vexa::VehicleDamageController>();
    ASSERT_NE(damage, nullptr);
    // Other listeners may already be on the car, so the checks compare against this count and not
    // against zero.
    const int before = damage->OnDamageAction.size();
    auto* demolition = car->gameObject()->AddComponent<CarDemolitionScore>();
    auto* stunt = car->gameObject()->AddComponent<PlayerStunt>();
    world.Frames(60);  // past the first second
    // One listener from each of the two components added above.
    EXPECT_EQ(damage->OnDamageAction.size(), before + 2);
    Vexa::DamageData hit;
    hit.DamageForce = Vec3(1000.0f, 0.0f, 0.0f);
    // A single report must reach both: the force has length 1000, worth 33 chaos points, and the
    // stunt side notes the time of the collision.
    damage->OnDamageAction.Invoke(hit);
    EXPECT_EQ(static_cast<int>(chaos->GainedScore()), 33);  // no player body: times 1
    EXPECT_NEAR(stunts->LastCollisionTime(), engine::Time::time(), 1e-4f);
    // The two listeners leave by different routes, one through its own removal call and the other
    // by destroying the component; the count must return to the starting value either way.
    demolition->RemoveDamageSys();
    engine::Object::Destroy(stunt);  // as the game controller removes it from a car left
    world.Frames(1);
    EXPECT_EQ(damage->OnDamageAction.size(), before);
    // A car without a damage controller is skipped.
    Vexa::CarController* plain = world.MakeCar("Plain");
    // Nothing is asserted for this car: the test passes if both components get through their
    // frames with no damage controller to subscribe to.
    plain->gameObject()->AddComponent<PlayerStunt>();
    plain->gameObject()->AddComponent<CarDemolitionScore>();
    world.Frames(2);
}

}  // namespace
