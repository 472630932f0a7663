// The race manager on a small square circuit with real cars: the grid, the opponents, the
// countdown, checkpoint reports, a re-bind during the race, the finish with its best time,
// reward and mute reason, and the level data it refuses.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/ai/AIConfigAssets.h"
#include "game/ai/AIPath.h"
#include "game/ai/RaceAIControl.h"
#include "game/garage/CurrencySO.h"
#include "game/modes/PlayerCarRaceSetup.h"
#include "game/modes/RaceController.h"
#include "game/modes/RaceRules.h"
#include "game/modes/RaceSetupSO.h"
#include "game/modes/WaypointCircuit.h"
#include "game/modes/WaypointTrigger.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/services/SaveLoad.h"
#include "game/vehicle/CarController.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace {

using engine::Vec3;

// Each test lays out the level with Build, then presses start and waits for GO through
// StartAndCountDown, or makes those calls itself where it looks at the states between. Laps are
// made by handing checkpoints straight to the player's PlayerCarRaceSetup, so lap, time and reward
// results don't depend on how a car drives.
class RaceControllerTest : public vehicletest::DrivingRig {
protected:
    // Saves, prefs and the volume state are static and would carry over from an earlier test, so
    // they are cleared before anything is built. Assets::Add takes ownership of each asset; the
    // fixture keeps plain pointers for the tests to change.
    RaceControllerTest() {
        SaveLoad::Reset();
        engine::Prefs::DeleteAll();
        GlobalVolumeManager::Reset();
        auto config = std::make_unique<Vexa::RaceAIConfigAsset>();
        config->name = "RaceTestAI";
        config->AIConfig.MaxSpeed = 12.0f;
        aiConfig = static_cast<Vexa::RaceAIConfigAsset*>(engine::Assets::Add(std::move(config)));
        auto setupAsset = std::make_unique<RaceSetupSO>();
        setupAsset->name = "RaceTestSetup";
        setup = static_cast<RaceSetupSO*>(engine::Assets::Add(std::move(setupAsset)));
        setup->aiCarsTemplates.emplace_back(engine::Assets::LoadTemplate("car_road"));
        auto money = std::make_unique<CurrencySO>();
        money->name = "RaceTestMoney";
        currency = static_cast<CurrencySO*>(engine::Assets::Add(std::move(money)));
    }
    // The static save and volume state outlives the fixture, so a stored record or a finish mute
    // must not reach the next test.
    ~RaceControllerTest() override {
        SaveLoad::Reset();
        GlobalVolumeManager::Reset();
    }

    // A 200 m square loop with waypoints every 25 m (a checkpoint every 100 m),
    // `slots` grid slots behind the start, the race manager and its screens.
    void Build(int slots, int enemies, int laps = 1) {
        // The asset must hold the enemy count before OnClick_StartRace spawns the opponents.
        setup->enemyCount = enemies;
        auto* pathGo = engine::GameObject::Create("Path");
        path = pathGo->AddComponent<Vexa::AIPath>();
        path->AIConfigAsset = aiConfig;
        const Vec3 corners[] = {{0, 0, 0}, {0, 0, 200}, {200, 0, 200}, {200, 0, 0}};
        for (int side = 0; side < 4; ++side) {
            const Vec3 a = corners[side], b = corners[(side + 1) % 4];
            // k stops at 7, because k = 8 would be the next side's first corner and put two
            // waypoints on one spot. Four sides of eight give 32 waypoints, numbered on from side
            // to side.
            for (int k = 0; k < 8; ++k) {
                auto* wp = engine::GameObject::Create("Waypoint", pathGo->transform());
                wp->transform()->SetPosition(a + (b - a) * (k / 8.0f));
                wp->transform()->SetForward((b - a).Normalized());
                path->Waypoints.emplace_back(wp->transform(), 3.0f, 3.0f, 12.0f);
            }
        }
        auto* circuitGo = engine::GameObject::Create("Circuit");
        for (int s = 0; s < slots; ++s) {
            auto* slot = engine::GameObject::Create("Slot", circuitGo->transform());
            // Two columns, rows 8 m apart going back: slots 0 and 1 stand at z -10, slots 2 and 3
            // at z -18. The column comes from s % 2 (x -2.5 or 2.5) and the row from the integer
            // division s / 2.
            slot->transform()->SetPosition({(s % 2) * 5.0f - 2.5f, 0.6f, -10.0f - 8.0f * (s / 2)});
        }
        circuit = circuitGo->AddComponent<WaypointCircuit>();
        circuit->raceSetupSO = setup;
        circuit->aiPath = path;
        circuit->triggerWidthMult = 0.1f;
        // Called once the slots are children of the circuit and the path is set; a test that
        // changes either has to call it again.
        circuit->GetWaySpawnPoints();

        // Parked away from every grid slot, so a car found on a slot was moved there by the race,
        // and one left alone can be told apart.
        SpawnCar({30.0f, 0.6f, -30.0f});
        auto* raceGo = engine::GameObject::Create("Race");
        race = raceGo->AddComponent<RaceController>();
        race->lapsRace = laps;
        // The player's car is handed over before any InitializeRace, which binds the race to it.
        race->UsePlayerCar(car);
        race->_rewardCurrency = currency;
        race->_rewardIncome = 250;
        race->_beforeRaceContainer = View("Before");
        race->_finishRaceMainContainer = View("Results");
        race->_bestTimeT = Label("Best");
        race->_finishTimeT = Label("FinishTime");
        race->currentPlaceT = Label("Place");
        race->currentLapT = Label("Lap");
    }

    engine::UIView* View(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::UIView>();
    }
    // Each label gets a parent row of its own, because the lap test looks at whether the parent is
    // active, not the label.
    engine::Text* Label(const char* name) {
        auto* row = engine::GameObject::Create(std::string(name) + " row");
        return engine::GameObject::Create(name, row->transform())->AddComponent<engine::Text>();
    }

    PlayerCarRaceSetup* PlayerSetup() const { return car->GetComponent<PlayerCarRaceSetup>(); }

    // Start, count down to GO and report every checkpoint of `laps` laps plus the line.
    void StartAndCountDown() {
        // The order matters: InitializeRace binds the player and shows the screen before the race,
        // and the click then fills the grid and starts the countdown.
        race->InitializeRace();
        race->OnClick_StartRace();
        // GO comes at 3 s, so the race clock already reads about 0.2 s when this returns.
        Run(3.2f);
    }
    // The first report, checkpoint 0, is the start line and makes no lap; the extra one after the
    // loop closes the last lap with no further wait. With 8 checkpoints at 5 s each, one lap ends
    // 40 s after the call. The list must not be empty, since front() needs an element. In a second
    // call in a row, the opening checkpoint 0 is a repeat and is ignored.
    void DriveLaps(int laps, float secondsPerCheckpoint) {
        for (int lap = 0; lap < laps; ++lap)
            for (const auto& cp : race->checkpoints) {
                Run(secondsPerCheckpoint);
                PlayerSetup()->ReportTrigger(cp.Get());
            }
        PlayerSetup()->ReportTrigger(race->checkpoints.front().Get());
    }

    // Reads lapsRace from the live race, so it can be used only after Build and not once the race
    // object is destroyed. Build index 3 with one lap gives TrackBestTime3L1.
    std::string Key() const {
        return RaceRules::BestTimeKey(engine::SceneManager::GetActiveScene().buildIndex(),
                                      race->lapsRace);
    }

    // As a member it is set up before the constructor body runs, so the counts in the tests cover
    // Build as well as the race.
    engine::LogCapture log;
    Vexa::RaceAIConfigAsset* aiConfig = nullptr;
    RaceSetupSO* setup = nullptr;
    CurrencySO* currency = nullptr;
    Vexa::AIPath* path = nullptr;
    WaypointCircuit* circuit = nullptr;
    RaceController* race = nullptr;
};

TEST_F(RaceControllerTest, MoreEnemiesThanSlotsFillAllButTheLastSlotWhichThePlayerTakes) {
    // Three slots for three enemies leave no room for the player, so the plan is cut to 2
    // opponents in slots 0 and 1, with the player in slot 2.
    Build(3, 3);
    race->InitializeRace();
    EXPECT_FALSE(car->enabled());  // no driving before the start
    EXPECT_TRUE(race->_beforeRaceContainer->IsShown());
    race->OnClick_StartRace();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Trying to spawn mpre enemies then spawnpoints - forced limit"),
              1);
    ASSERT_EQ(race->racers.size(), 2u);
    for (int a = 0; a < 2; ++a) {
        EXPECT_EQ(race->racers[a]->racerID, a);
        EXPECT_LT(Vec3::Distance(race->racers[a]->transform()->position(),
                                 circuit->SpawnPoints[a]->position()),
                  0.01f);
        EXPECT_TRUE(race->racers[a]->GetComponent<Vexa::RaceAIControl>());
        // The multiplier is held to a range and not to one value, so opponents may differ in pull
        // but none exceeds full torque.
        const float torque = race->racers[a]->GetComponent<Vexa::CarController>()->TorqueMult();
        EXPECT_GE(torque, 0.7f);
        EXPECT_LE(torque, 1.0f);
    }
    EXPECT_LT(Vec3::Distance(car->transform()->position(), circuit->SpawnPoints[2]->position()),
              0.01f);
    // Every fourth waypoint (100 m on) is a checkpoint, with a trigger box across the road.
    ASSERT_EQ(race->checkpoints.size(), 8u);
    EXPECT_EQ(race->checkpoints[1]->waypointID, 4);
    ASSERT_TRUE(race->checkpoints[1]->Collider());
    EXPECT_TRUE(race->checkpoints[1]->Collider()->isTrigger());
    // No frame has run since the click, so the countdown phase and the hidden start screen must
    // come from the click itself.
    EXPECT_EQ(race->phase(), RaceController::Phase::Countdown);
    EXPECT_FALSE(race->_beforeRaceContainer->IsShown());
}

TEST_F(RaceControllerTest, CountdownFreezesTheFieldThenGoFreesIt) {
    Build(4, 3);
    race->InitializeRace();
    race->OnClick_StartRace();
    // Halfway through the 3 s countdown the player's car and the opponents' AI controls must both
    // still be off.
    Run(1.5f);
    EXPECT_FALSE(car->enabled());
    for (const auto& r : race->racers)
        EXPECT_FALSE(r->GetComponent<Vexa::RaceAIControl>()->enabled());
    Run(1.7f);
    EXPECT_EQ(race->phase(), RaceController::Phase::Running);
    EXPECT_TRUE(car->enabled());
    for (const auto& r : race->racers)
        EXPECT_TRUE(r->GetComponent<Vexa::RaceAIControl>()->enabled());
    // In all 1.5 + 1.7 + 2.0 = 5.2 s have run since the click; less the 3 s countdown that leaves
    // 2.2 s on the race clock.
    Run(2.0f);
    EXPECT_NEAR(race->raceTime, 2.2f, 0.1f);  // GO came at 3 s
    // The opponents are off the grid.
    EXPECT_GT(Vec3::Distance(race->racers[0]->transform()->position(),
                             circuit->SpawnPoints[0]->position()),
              1.0f);
}

TEST_F(RaceControllerTest, ARebindDuringTheRaceOnlyRebinds) {
    Build(4, 3);
    StartAndCountDown();
    // Taken before the re-bind: set-up that ran again on the opponents could give them new
    // multipliers, which the comparison by index further down would show.
    std::vector<float> torques;
    for (const auto& r : race->racers)
        torques.push_back(r->GetComponent<Vexa::CarController>()->TorqueMult());
    race->InitializeRace();  // a repair re-binds the player through the mode managers
    race->InitializeRace();
    // A second setup component on the car would mean two receivers for the same player's
    // checkpoints, so the existing one has to be reused.
    EXPECT_EQ(car->gameObject()->GetComponents<PlayerCarRaceSetup>().size(), 1u);
    EXPECT_TRUE(car->enabled());
    EXPECT_EQ(race->phase(), RaceController::Phase::Running);
    EXPECT_TRUE(race->IsInRace());
    EXPECT_FALSE(race->_beforeRaceContainer->IsShown());
    for (size_t k = 0; k < torques.size(); ++k)
        EXPECT_FLOAT_EQ(race->racers[k]->GetComponent<Vexa::CarController>()->TorqueMult(),
                        torques[k]);
    race->OnClick_StartRace();  // a second press changes nothing
    // Still the three opponents of the first press; spawning again would make six.
    EXPECT_EQ(race->racers.size(), 3u);
}

TEST_F(RaceControllerTest, FinishStoresTheBestTimeKeepsItOnASlowerRunAndPaysEveryTime) {
    // The finish mutes the sound only when this key exists, and the constructor has deleted all
    // prefs, so it is set here.
    engine::Prefs::SetInt("Sounds", 1);
    Build(4, 1);
    StartAndCountDown();
    const int before = currency->Balance;
    DriveLaps(1, 5.0f);
    EXPECT_EQ(race->phase(), RaceController::Phase::Finished);
    EXPECT_TRUE(race->HasRaceEnded());
    const float first = race->raceTime;
    // 0.2 s left over from the countdown run plus 8 checkpoints at 5 s make about 40.2 s.
    EXPECT_NEAR(first, 40.0f, 0.3f);
    EXPECT_FLOAT_EQ(SaveLoad::GetFloat(Key()), first);
    EXPECT_FALSE(race->_bestTimeT->gameObject()->activeSelf());  // first finish: no best shown
    EXPECT_EQ(currency->Balance, before + 250);
    EXPECT_EQ(race->rewardPaid(), 250);
    EXPECT_TRUE(GlobalVolumeManager::RaceFinishMuted);
    // The results screen is checked only after this wait. The clock must stand still meanwhile, as
    // the finish text is compared with the time taken at the line.
    Run(2.6f);
    EXPECT_TRUE(race->_finishRaceMainContainer->IsShown());
    EXPECT_EQ(race->_finishTimeT->text, RaceController::TimeToString(first, true));
    EXPECT_FLOAT_EQ(
        RaceController::GetTrackTime(engine::SceneManager::GetActiveScene().buildIndex(), 1),
        first);

    // Leaving the results (the scene ends) gives the sound back.
    engine::Object::DestroyImmediate(race->gameObject());
    EXPECT_FALSE(GlobalVolumeManager::RaceFinishMuted);
}

TEST_F(RaceControllerTest, SlowerRunKeepsTheRecordFasterOneReplacesIt) {
    Build(4, 1);
    // Stored after Build because Key() needs the race, and before the finish, which compares
    // against it. About 40 s does not beat 30 s, so the record and its label stay.
    SaveLoad::SetFloat(Key(), 30.0f);
    StartAndCountDown();
    DriveLaps(1, 5.0f);  // about 40 s
    EXPECT_FLOAT_EQ(SaveLoad::GetFloat(Key()), 30.0f);
    EXPECT_TRUE(race->_bestTimeT->gameObject()->activeSelf());
    EXPECT_EQ(race->_bestTimeT->text, "00:30,00");
    EXPECT_FALSE(GlobalVolumeManager::RaceFinishMuted);  // no "Sounds" key: no mute

    // Now the record is slower than the coming run of about 40 s, so the same laps must replace
    // it.
    SaveLoad::SetFloat(Key(), 90.0f);
    engine::Object::DestroyImmediate(race->gameObject());
    auto* raceGo = engine::GameObject::Create("Race again");
    // Only the car and the best-time label are wired again: this second race has no reward
    // currency and no screens, and lapsRace keeps the component's default.
    race = raceGo->AddComponent<RaceController>();
    race->UsePlayerCar(car);
    race->_bestTimeT = Label("Best");
    race->InitializeRace();
    // DriveLaps walks this list, so it is emptied before the triggers are set up again; entries
    // kept from InitializeRace would otherwise be reported twice in a lap.
    race->checkpoints.clear();
    circuit->SetupWaypointsTrigger();
    race->OnClick_StartRace();
    Run(3.2f);
    DriveLaps(1, 5.0f);
    EXPECT_NEAR(SaveLoad::GetFloat(Key()), race->raceTime, 1e-4f);
    EXPECT_EQ(race->_bestTimeT->text, RaceController::TimeToString(race->raceTime, true));
}

TEST_F(RaceControllerTest, TwoLapsCountOnlyAtTheLineAndTheLapRowShows) {
    Build(4, 1, 2);
    StartAndCountDown();
    EXPECT_TRUE(race->currentLapT->transform()->parent()->gameObject()->activeSelf());
    DriveLaps(1, 1.0f);
    EXPECT_EQ(race->lapsMade, 1);
    // The text shows the lap being driven, so one finished lap of two reads 2/2. After the finish
    // it is held at the total and does not become 3/2.
    EXPECT_EQ(race->currentLapT->text, "2/2");
    EXPECT_FALSE(race->HasRaceEnded());
    DriveLaps(1, 1.0f);
    EXPECT_TRUE(race->HasRaceEnded());
    EXPECT_EQ(race->currentLapT->text, "2/2");
}

TEST_F(RaceControllerTest, DestroyedRacersLeaveTheRanking) {
    Build(5, 3);
    StartAndCountDown();
    // Three opponents and the player make a field of four, the last character of the place text.
    EXPECT_EQ(race->currentPlaceT->text.back(), '4');
    engine::Object::DestroyImmediate(race->racers[1]->gameObject());
    // No frame runs after the destroy, so the refresh must already work with the two racers left
    // and a field of three. Only the total is compared, since the place itself depends on where
    // the cars stand.
    race->RefreshTexts();
    EXPECT_EQ(race->racers.size(), 2u);
    EXPECT_EQ(race->currentPlaceT->text.substr(race->currentPlaceT->text.size() - 2), "/3");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "destroyed racer"), 1);
}

TEST_F(RaceControllerTest, NoOpponentTemplatesOrCanvasIsLoggedAndSkipped) {
    // The fixture's constructor added one template, so it has to be removed before the race
    // starts.
    setup->aiCarsTemplates.clear();
    Build(4, 3);
    StartAndCountDown();
    EXPECT_TRUE(race->racers.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no aiCarsTemplates"), 1);
    EXPECT_EQ(race->phase(), RaceController::Phase::Running);  // the player races alone
    // Build gives the race no canvas, so hiding and showing each log one line and do nothing else,
    // which makes the count 2.
    race->HideUI();
    race->ShowUI();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "no canvas"), 2);
}

TEST_F(RaceControllerTest, NoSpawnPointsOrCheckpointsIsLoggedAndSkipped) {
    Build(0, 3);
    // Build has already read the circuit with its path, so the path is taken away and the circuit
    // read once more before the race is initialised.
    circuit->aiPath = nullptr;  // no waypoints: no checkpoints
    circuit->GetWaySpawnPoints();
    const Vec3 before = car->transform()->position();
    StartAndCountDown();
    EXPECT_TRUE(race->racers.empty());
    EXPECT_TRUE(race->checkpoints.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no spawn points"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no checkpoints"), 2);
    // The 1 m allowance leaves room for the car to settle on its wheels in the 3.2 s that ran.
    EXPECT_LT(Vec3::Distance(car->transform()->position(), before), 1.0f);  // left where it stood
    // With no checkpoints, a null trigger has to be ignored on both routes, directly and through
    // the player's setup, without counting a lap.
    race->SetNewPlayerProgress(nullptr);
    PlayerSetup()->ReportTrigger(nullptr);
    EXPECT_EQ(race->lapsMade, 0);
    EXPECT_FALSE(race->HasRaceEnded());
}

TEST_F(RaceControllerTest, CircuitLengthAndItsOwnRouteLookup) {
    Build(2, 1);
    // Build assigns aiPath only after AddComponent, so the circuit was created without a route to
    // measure.
    circuit->Awake();  // the cache as at creation, with the waypoints in place
    // 32 waypoints 25 m apart, with the stretch from the last one back to the first counted, make
    // 800 m.
    EXPECT_NEAR(circuit->GetLapLength(), 800.0f, 1e-3f);
    EXPECT_NEAR(circuit->Length(), 800.0f, 1e-3f);
    EXPECT_EQ(circuit->NumPoints(), 32);
    // Distances wrap at the lap length: 850 is 50 m into the next lap, and -10 becomes 790, which
    // is 10 m short of the start on the last side. 212.5 lies past the corner at 200 m, halfway
    // between waypoints 8 and 9.
    struct Case {
        float dist;
        Vec3 at;
    } cases[] = {{0.0f, {0, 0, 0}},
                 {50.0f, {0, 0, 50}},
                 {850.0f, {0, 0, 50}},
                 {-10.0f, {10, 0, 0}},
                 {212.5f, {12.5f, 0, 200}}};
    for (const Case& c : cases)
        EXPECT_LT(Vec3::Distance(circuit->GetRoutePosition(c.dist), c.at), 1e-3f) << c.dist;
    const auto point = circuit->GetRoutePoint(10.0f);
    EXPECT_LT(Vec3::Distance(point.direction, {0, 0, 1}), 1e-3f);
    engine::GameObject* added = circuit->AddWayPoint(circuit->SpawnPoints[0].Get());
    // The existing waypoints count from 0 to 31, so the new one takes 32, padded to three digits.
    EXPECT_EQ(added->name, "Waypoint 032");
    EXPECT_EQ(circuit->SpawnPoints.size(), 3u);  // children are re-read
}

}  // namespace
