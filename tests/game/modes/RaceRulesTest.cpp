// The race's rules on plain numbers: time texts, which waypoints become checkpoints, lap
// counting, the place ranking and the grid plan; the level menu's best-time label.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/ui/widgets/Text.h"
#include "game/modes/RaceController.h"
#include "game/modes/RaceLevelStat.h"
#include "game/modes/RaceRules.h"
#include "game/services/SaveLoad.h"

namespace {

using engine::Vec3;
using RaceRules::PlayerProgress;

TEST(RaceRules, TimeToStringTable) {
    struct Case {
        float time;
        bool full;
        const char* text;
    } cases[] = {
        {75.256f, true, "01:15,25"}, {75.256f, false, "01:15"}, {5.5f, false, "05:50"},
        {5.5f, true, "00:05,50"},    {0.0f, true, "00:00,00"},  {59.999f, false, "59:99"},
        {600.0f, true, "10:00,00"},  {3725.0f, false, "62:05"},  // minutes are not cut at 60
        {-3.0f, true, "00:00,00"},                               // a clock read before the start
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaceController::TimeToString(c.time, c.full), c.text) << c.time << " " << c.full;
    EXPECT_EQ(RaceController::TimeToString(std::numeric_limits<float>::quiet_NaN(), true),
              "00:00,00");
    EXPECT_EQ(RaceController::TimeToString(std::numeric_limits<float>::infinity(), false), "00:00");
    EXPECT_EQ(RaceController::TimeToString(1.0e30f, false), "166666:40");  // held, no overflow
}

TEST(RaceRules, CheckpointsAreWaypointsMoreThan75MetresFromTheLastCheckpoint) {
    // Waypoints every 20 m along a line: 0, then the first past 75 m of it (80 m), then 160 m.
    std::vector<Vec3> line;
    for (int k = 0; k <= 9; ++k) line.push_back({0.0f, 0.0f, 20.0f * k});
    EXPECT_EQ(RaceRules::ChooseCheckpoints(line), (std::vector<int>{0, 4, 8}));
    // Exactly 75 m is not enough; measured straight, not along the path.
    EXPECT_EQ(RaceRules::ChooseCheckpoints({{0, 0, 0}, {0, 0, 75}, {0, 0, 75.5f}}),
              (std::vector<int>{0, 2}));
    // A hairpin: far along the path, near in a straight line.
    EXPECT_EQ(RaceRules::ChooseCheckpoints({{0, 0, 0}, {0, 0, 70}, {10, 0, 70}, {10, 0, 0}}),
              (std::vector<int>{0}));
    EXPECT_TRUE(RaceRules::ChooseCheckpoints({}).empty());
}

TEST(RaceRules, LapsCountAtCheckpointZeroAfterAllCheckpoints) {
    PlayerProgress p{3, 2};
    EXPECT_FALSE(p.Pass(0));  // the start line: no lap
    EXPECT_FALSE(p.Pass(0));  // leaving it: a repeat, ignored
    EXPECT_FALSE(p.Pass(2));  // out of order: ignored
    EXPECT_EQ(p.lastProgress, 1);
    p.Pass(1);
    p.Pass(2);
    EXPECT_EQ(p.lastProgress, 3);
    EXPECT_EQ(p.NextCheckpoint(), 0);
    EXPECT_EQ(p.Score(), 3);
    EXPECT_FALSE(p.Pass(0));
    EXPECT_EQ(p.lapsMade, 1);
    EXPECT_EQ(p.Score(), 4);
    p.Pass(1);
    p.Pass(2);
    EXPECT_TRUE(p.Pass(0));
    EXPECT_TRUE(p.finished);
    EXPECT_EQ(p.lapsMade, 2);
    EXPECT_FALSE(p.Pass(1));  // nothing counts after the finish
    EXPECT_EQ(p.lastProgress, 1);
}

TEST(RaceRules, OneLapRaceEndsOnTheSecondCrossingOfCheckpointZero) {
    PlayerProgress p{4, 1};
    for (int k : {0, 1, 2, 3}) EXPECT_FALSE(p.Pass(k));
    EXPECT_TRUE(p.Pass(0));
}

TEST(RaceRules, SingleCheckpointEnteringAdvancesLeavingCompletesALap) {
    PlayerProgress p{1, 2};
    EXPECT_FALSE(p.Pass(0));  // enter
    EXPECT_EQ(p.lastProgress, 1);
    EXPECT_FALSE(p.Pass(0));  // leave: lap 1
    EXPECT_EQ(p.lapsMade, 1);
    EXPECT_TRUE(p.Pass(0));  // enter again: lap 2, the finish
}

TEST(RaceRules, NoCheckpointsNeverCountsOrFinishes) {
    PlayerProgress p{0, 1};
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(p.Pass(0));
    EXPECT_EQ(p.lapsMade, 0);
    RaceRules::OpponentProgress o;
    o.Pass(0, 0);
    EXPECT_EQ(o.lastProgress, 0);
}

TEST(RaceRules, OpponentCountsItsLapAtItsLastCheckpoint) {
    RaceRules::OpponentProgress o;
    o.Pass(0, 3);
    o.Pass(0, 3);  // repeat
    o.Pass(1, 3);
    EXPECT_EQ(o.lastProgress, 2);
    o.Pass(2, 3);
    EXPECT_EQ(o.lapsMade, 1);
    EXPECT_EQ(o.lastProgress, 0);
    EXPECT_EQ(o.Score(3), 3);
}

TEST(RaceRules, PlaceRanksByProgressThenDistanceToTheCheckpointAfterTheNext) {
    // Checkpoints along +z every 100 m.
    const std::vector<Vec3> cps{{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}};
    const RaceRules::Standing player{2, 2, {0, 0, 150}};  // next 2, reference 3
    struct Case {
        RaceRules::Standing opponent;
        int place;
    } cases[] = {
        {{3, 3, {0, 0, 10}}, 2},   // more progress
        {{1, 1, {0, 0, 199}}, 1},  // less progress, whatever its position
        {{2, 2, {0, 0, 160}}, 2},  // a tie, nearer checkpoint 3
        {{2, 2, {0, 0, 140}}, 1},  // a tie, farther
        {{2, 2, {0, 0, 150}}, 1},  // a dead heat keeps the player ahead
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaceRules::PlayerPlace(player, {c.opponent}, cps), c.place)
            << c.opponent.score << " at z " << c.opponent.position.z;
    // Reference checkpoint wraps to 0 at the last checkpoint.
    const RaceRules::Standing last{3, 3, {0, 0, 290}};
    EXPECT_EQ(RaceRules::PlayerPlace(last, {{3, 3, {0, 0, 20}}}, cps), 2);
    // Several opponents.
    EXPECT_EQ(RaceRules::PlayerPlace(
                  player, {{3, 3, {}}, {2, 2, {0, 0, 170}}, {1, 1, {}}, {0, 0, {}}}, cps),
              3);
    EXPECT_EQ(RaceRules::PlayerPlace(player, {{9, 1, {}}}, {}), 2);  // no checkpoints: no crash
}

TEST(RaceRules, GridPlanTable) {
    struct Case {
        int spawnPoints, enemies, opponents, playerSlot;
        bool limited;
    } cases[] = {
        {3, 3, 2, 2, true},  // too few slots: 2 opponents, the player in the last slot
        {8, 7, 7, 7, false},  {8, 3, 3, 3, false},
        {1, 3, 0, 0, true},   {0, 3, 0, -1, false},  // no slots: nobody moved, nobody spawned
        {4, -2, 0, 0, false},                        // a negative count means none
    };
    for (const Case& c : cases) {
        const RaceRules::GridPlan plan = RaceRules::PlanGrid(c.spawnPoints, c.enemies);
        EXPECT_EQ(plan.opponents, c.opponents) << c.spawnPoints << "/" << c.enemies;
        EXPECT_EQ(plan.playerSlot, c.playerSlot) << c.spawnPoints << "/" << c.enemies;
        EXPECT_EQ(plan.limited, c.limited) << c.spawnPoints << "/" << c.enemies;
    }
}

TEST(RaceRules, BestTimeKey) {
    EXPECT_EQ(RaceRules::BestTimeKey(3, 1), "TrackBestTime3L1");
    EXPECT_EQ(RaceRules::BestTimeKey(12, 2), "TrackBestTime12L2");
}

}  // namespace

namespace {

TEST(RaceLevelStat, ShowsTheOneLapBestOrDashes) {
    engine::Runtime rt;
    SaveLoad::Reset();
    engine::Prefs::DeleteAll();
    SaveLoad::SetFloat(RaceRules::BestTimeKey(4, 1), 75.256f);
    SaveLoad::SetFloat(RaceRules::BestTimeKey(5, 1), 0.5f);   // under a second: not a time
    SaveLoad::SetFloat(RaceRules::BestTimeKey(6, 2), 80.0f);  // two laps: not shown
    EXPECT_EQ(RaceLevelStat::BestTimeText(4), "01:15,25");
    EXPECT_EQ(RaceLevelStat::BestTimeText(5), "--:--:--");
    EXPECT_EQ(RaceLevelStat::BestTimeText(6), "--:--:--");

    rt.BeginLoading();
    auto* button = engine::GameObject::Create("Level button");
    auto* stat = button->AddComponent<RaceLevelStat>();
    stat->levelSeed = 4;
    stat->bestTimeT =
        engine::GameObject::Create("Best", button->transform())->AddComponent<engine::Text>();
    auto* orphan = engine::GameObject::Create("No level")->AddComponent<RaceLevelStat>();
    engine::Ref<engine::GameObject> orphanGo = orphan->gameObject();
    rt.FinishLoading({button, orphanGo.Get()});
    rt.Frame(0.02f);
    rt.Frame(0.02f);
    EXPECT_EQ(stat->bestTimeT->text, "01:15,25");
    EXPECT_FALSE(orphanGo);  // levelSeed -1 removes the statistic
    SaveLoad::Reset();
}

}  // namespace
