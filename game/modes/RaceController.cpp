/*
 * Runs a lap race from the start screen to the results. InitializeRace binds the player's car and
 * holds the drivers, StartRace places the car and starts the countdown, StartRaceFinal opens the
 * race, and FinishRace stores the time and pays the reward; phase_ records the stage. Cars report
 * checkpoints through SetNewPlayerProgress, which leaves the rules to RaceRules. RefreshTexts
 * turns the shared progress fields and racers into the lap, checkpoint and place shown.
 * InitializeRace must succeed before a start click is accepted, because the click needs the Setup
 * phase.
 */
#include "game/modes/RaceController.h"

#include <fmt/format.h>
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/ExecutionOrder.h"
#include "game/ai/PositioningAIControl.h"
#include "game/ai/RaceAIControl.h"
#include "game/garage/CurrencySO.h"
#include "game/localization/LanguageManager.h"
#include "game/modes/PlayerCarRaceSetup.h"
#include "game/modes/WaypointCircuit.h"
#include "game/modes/WaypointTrigger.h"
#include "game/services/CursorLocker.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/services/SaveLoad.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"
#include "game/world/TimeManager.h"

namespace {

// Counts the controllers that are awake, so the first adds the report section and the last removes
// it, even if two overlap for a while.
int sectionUsers = 0;
int sectionId = -1;

// Labels are optional: an unset one is skipped, and the three helpers below treat their targets
// the same way.
void SetText(const engine::Ref<engine::Text>& label, std::string value) {
    if (engine::Text* t = label.Get()) t->text = std::move(value);
}

void SetShown(const engine::Ref<engine::Text>& label, bool shown) {
    if (engine::Text* t = label.Get()) t->gameObject()->SetActive(shown);
}

void ShowView(const engine::Ref<engine::UIView>& view, bool shown) {
    engine::UIView* v = view.Get();
    if (!v) return;
    if (shown)
        v->Show(true);
    else
        v->HideInstant();
}

void EnableCar(Vexa::CarController* car, bool on) {
    if (car) car->SetEnabled(on);
}

void FillReport(nlohmann::json& out) {
    const RaceController* race = RaceController::Instance.Get();
    if (!race) {
        out = {{"state", "none"}};
        return;
    }
    const auto setups = engine::FindObjectsOfType<PlayerCarRaceSetup>(true);
    // The player is not in racers, hence the 1 added; racers being destroyed are left out without
    // changing the list.
    const int racers =
        1 + static_cast<int>(std::count_if(race->racers.begin(), race->racers.end(),
                                           [](const auto& r) { return r && !r->IsDestroying(); }));
    // After the last of 3 laps, lapsMade + 1 would be 4; the min keeps the reported lap at 3.
    out = {{"state", RaceController::PhaseName(race->phase())},
           {"lap", std::min(race->lapsMade + 1, std::max(1, race->lapsRace))},
           {"laps_made", race->lapsMade},
           {"laps", race->lapsRace},
           {"checkpoint", race->lastProgress},
           {"checkpoints", static_cast<int>(race->checkpoints.size())},
           {"place", race->playerPlace},
           {"racers", racers},
           {"time", race->raceTime},
           {"best_time", race->bestTime()},
           {"reward", race->rewardPaid()},
           {"player_setups", static_cast<int>(std::count_if(
                                 setups.begin(), setups.end(),
                                 [](const PlayerCarRaceSetup* p) { return p->IsPlayer; }))}};
}

}  // namespace

void RaceController::Reflect(engine::TypeBuilder<RaceController>& t) {
    t.Field("raceUI", &RaceController::raceUI)
        .Field("countDownT", &RaceController::countDownT)
        .Field("currentCheckpointT", &RaceController::currentCheckpointT)
        .Field("currentLapT", &RaceController::currentLapT)
        .Field("currentPlaceT", &RaceController::currentPlaceT)
        .Field("currentTimeT", &RaceController::currentTimeT)
        .Field("_finishRaceContainer", &RaceController::_finishRaceContainer)
        .Field("countDownFinishT", &RaceController::countDownFinishT)
        .Field("_finishRaceMainContainer", &RaceController::_finishRaceMainContainer)
        .Field("_beforeRaceContainer", &RaceController::_beforeRaceContainer)
        .Field("_bestTimeT", &RaceController::_bestTimeT)
        .Field("_finishTimeT", &RaceController::_finishTimeT)
        .Field("_finishPlaceT", &RaceController::_finishPlaceT)
        .Field("_marker", &RaceController::_marker)
        .Field("lapsRace", &RaceController::lapsRace)
        .Field("_rewardCurrency", &RaceController::_rewardCurrency)
        .Field("_rewardIncome", &RaceController::_rewardIncome)
        .Field("_rewardT", &RaceController::_rewardT)
        .Method("OnClick_StartRace", &RaceController::OnClick_StartRace)
        .ExecutionOrder(Vexa::order::kModeManager);
}

const char* RaceController::PhaseName(Phase p) {
    switch (p) {
        case Phase::None:
            return "none";
        case Phase::Setup:
            return "setup";
        case Phase::Countdown:
            return "countdown";
        case Phase::Running:
            return "running";
        case Phase::Finished:
            return "finished";
    }
    return "none";
}

void RaceController::Awake() {
    Instance.Claim(this);
    // At 0 laps, lapsMade == lapsRace would hold from the start and the texts would show a
    // finished race.
    if (lapsRace < 1) {
        engine::Log::Warning("RaceController: lapsRace {} refused; 1 lap", lapsRace);
        lapsRace = 1;
    }
    if (sectionUsers++ == 0) sectionId = engine::RunReport::AddSection("modes.race", FillReport);
}

void RaceController::OnDestroy() {
    // Leaving the scene after a finish must give the mute back, or it would outlive the race.
    ReleaseFinishMute();
    Instance.Release(this);
    if (--sectionUsers == 0) {
        engine::RunReport::RemoveSection(sectionId);
        sectionId = -1;
    }
}

void RaceController::ReleaseFinishMute() {
    // The flag pairs each unmute with one mute, so calling this without a finish does nothing.
    if (!finishMuted_) return;
    finishMuted_ = false;
    GlobalVolumeManager::UnMuteSoundRaceFinish();
}

Vexa::CarController* RaceController::PlayerCar() const {
    const Vexa::GameController* game = Vexa::GameController::Instance.Get();
    Vexa::CarController* car = game ? game->PlayerCar1() : nullptr;
    // The game controller's car wins; the one set through UsePlayerCar is used when it has none.
    return car ? car : playerCar_.Get();
}

void RaceController::UsePlayerCar(Vexa::CarController* car) {
    playerCar_ = car;
}

PlayerCarRaceSetup* RaceController::BindPlayer() {
    Vexa::CarController* car = PlayerCar();
    if (!car) {
        engine::Log::Warning("RaceController: no player car to race with");
        return nullptr;
    }
    playerCar_ = car;
    auto* setup = car->GetComponent<PlayerCarRaceSetup>();
    if (!setup) setup = car->gameObject()->AddComponent<PlayerCarRaceSetup>();
    // Marks the car so that its checkpoints reach the player overload of SetNewPlayerProgress and
    // count in the controller, not on the car.
    setup->SetPlayer();
    return setup;
}

void RaceController::InitializeRace() {
    if (phase_ != Phase::None) {
        // A re-bind (a repair, a car handed over): the race goes on; a new car gets its race
        // component and, before the start, stays on the grid.
        Vexa::CarController* before = playerCar_.Get();
        BindPlayer();
        Vexa::CarController* now = playerCar_.Get();
        if (now != before && (phase_ == Phase::Setup || phase_ == Phase::Countdown))
            EnableCar(now, false);
        return;
    }
    // Without a car the phase stays None, so a later call can try the whole set-up again.
    if (!BindPlayer()) return;
    EnableCar(playerCar_.Get(), false);
    for (Vexa::PositioningAIControl* driver :
         engine::FindObjectsOfType<Vexa::PositioningAIControl>(true)) {
        // The player's own car (driven by the autopilot) keeps its torque.
        if (auto* car = driver->GetComponent<Vexa::CarController>(); car && car != playerCar_.Get())
            car->SetTorqueMult(engine::Random::Range(0.7f, 1.3f));
        // Drivers without a CarController, and the one on the player's own car, are held here as
        // well.
        driver->SetEnabled(false);
    }
    auto tracks = engine::FindObjectsOfType<WaypointCircuit>();
    // With several circuits the first one found is used; with none the set-up still goes on.
    activeTrack = tracks.empty() ? nullptr : tracks.front();
    if (!activeTrack) engine::Log::Warning("RaceController: the scene has no WaypointCircuit");
    phase_ = Phase::Setup;
    if (raceUI) raceUI->SetActive(false);
    if (_marker) _marker->SetActive(false);
    SetShown(countDownT, false);
    SetShown(countDownFinishT, false);
    ShowView(_finishRaceContainer, false);
    ShowView(_finishRaceMainContainer, false);
    ShowView(_beforeRaceContainer, true);
    CursorLocker::UnlockCursor();
}

void RaceController::OnClick_StartRace() {
    // A second click would otherwise put the car back on its spawn point and restart the count.
    if (phase_ != Phase::Setup) {
        engine::Log::Info("RaceController: the race has already started");
        return;
    }
    StartRace();
}

void RaceController::StartRace() {
    Vexa::CarController* car = playerCar_.Get();
    WaypointCircuit* track = activeTrack.Get();
    if (track && car) {
        if (engine::Transform* spawn = track->GetPlayerSpawnTransform()) {
            engine::Transform* tr = car->transform();
            tr->SetPosition(spawn->position());
            tr->SetRotation(spawn->rotation());
            // The body gets the same pose as the transform, and its speeds are cleared so the car
            // does not carry old motion onto the grid.
            if (engine::Rigidbody* rb = car->RB()) {
                rb->SetVelocity({});
                rb->SetAngularVelocity({});
                rb->SetPosition(spawn->position());
                rb->SetRotation(spawn->rotation());
            }
        } else {
            engine::Log::Warning(
                "WaypointCircuit '{}': no spawn points; the player starts where it stands",
                track->gameObject()->name);
        }
    }
    // Comes before the check for checkpoints, so what the circuit sets up here is taken into
    // account.
    if (track) track->FinalizeRaceSetup();
    if (checkpoints.empty())
        engine::Log::Warning("RaceController: the circuit has no checkpoints; laps cannot count");
    if (startRaceCountDown_) StopCoroutine(startRaceCountDown_);
    phase_ = Phase::Countdown;
    isInRace = true;
    startRaceCountDown_ = StartCoroutine(StartCountDown());
    CursorLocker::LockCursor();
    ShowView(_beforeRaceContainer, false);
}

engine::Routine RaceController::StartCountDown() {
    if (raceUI) raceUI->SetActive(true);
    if (placeRefresher_) StopCoroutine(placeRefresher_);
    playerFinished = false;
    lastProgress = 0;
    lapsMade = 0;
    raceTime = 0.0f;
    SetText(currentTimeT, TimeToString(0.0f, true));
    RefreshTexts();
    // Held as references because a driver may be destroyed during the three one-second waits; such
    // a driver is skipped at the start.
    std::vector<engine::Ref<Vexa::RaceAIControl>> drivers;
    for (Vexa::RaceAIControl* driver : engine::FindObjectsOfType<Vexa::RaceAIControl>(true)) {
        driver->SetEnabled(false);
        drivers.emplace_back(driver);
    }
    if (TimeManager::Instance) TimeManager::Instance->ForceTimeScaleTo(1.0f);
    EnableCar(playerCar_.Get(), false);
    SetShown(countDownT, true);
    for (const char* n : {"3", "2", "1"}) {
        SetText(countDownT, n);
        co_await engine::WaitForSeconds{1.0f};
    }
    SetText(countDownT, TamberTranslation::LanguageManager::IsEnglish() ? "GO" : "");
    for (const auto& d : drivers)
        if (d && !d->IsDestroying()) d->SetEnabled(true);
    EnableCar(playerCar_.Get(), true);
    StartRaceFinal();
    // The label stays for one second of real time, after the race has begun.
    co_await engine::WaitForSecondsRealtime{1.0f};
    SetShown(countDownT, false);
}

void RaceController::StartRaceFinal() {
    EnableCar(playerCar_.Get(), true);
    playerFinished = false;
    // Cleared again although the countdown did it: SetNewPlayerProgress does not look at the
    // phase, so a checkpoint touched on the grid would otherwise count.
    lastProgress = 0;
    lapsMade = 0;
    IsOnLapCheckpoint = false;
    phase_ = Phase::Running;
    RefreshTexts();
    // Set before PlaceRefresher starts, which measures raceTime from it.
    startRaceTime = engine::Time::time();
    if (placeRefresher_) StopCoroutine(placeRefresher_);
    placeRefresher_ = StartCoroutine(PlaceRefresher());
    PlaceMarker();
}

void RaceController::PlaceMarker() {
    if (!_marker) return;
    const RaceRules::PlayerProgress progress{static_cast<int>(checkpoints.size()), lapsRace,
                                             lastProgress};
    const int next = progress.NextCheckpoint();
    // Past the last checkpoint, with an empty list or with a destroyed checkpoint there is nowhere
    // to point, so the marker hides.
    if (next >= static_cast<int>(checkpoints.size()) || !checkpoints[next]) {
        _marker->SetActive(false);
        return;
    }
    _marker->SetActive(true);
    _marker->transform()->SetPosition(checkpoints[next]->transform()->position() +
                                      engine::Vec3::Up() * 2.0f);
}

engine::Routine RaceController::PlaceRefresher() {
    float nextRefresh = engine::Time::time() + 0.5f;
    for (;;) {
        if (playerFinished) co_return;
        const float now = engine::Time::time();
        // The clock text changes every frame, the standings twice a second. The next time is
        // counted from now, so a refresh due at 10.50 but run at 10.52 is followed by one at
        // 11.02.
        if (now >= nextRefresh) {
            RefreshTexts();
            nextRefresh = now + 0.5f;
        }
        raceTime = now - startRaceTime;
        SetText(currentTimeT, TimeToString(raceTime, true));
        co_await engine::NextFrame{};
    }
}

void RaceController::SetNewPlayerProgress(WaypointTrigger* newWayPoint) {
    if (playerFinished || !newWayPoint) return;
    const int k = static_cast<int>(checkpoints.size());
    auto it = std::find_if(checkpoints.begin(), checkpoints.end(),
                           [&](const auto& c) { return c.Get() == newWayPoint; });
    // A trigger outside the circuit's list becomes -1, and RaceRules decides what that means.
    const int index = it == checkpoints.end() ? -1 : static_cast<int>(it - checkpoints.begin());
    // Works on a copy: Pass applies the rules and returns whether this ended the race, and the
    // fields are written back before the texts read them.
    RaceRules::PlayerProgress progress{k, lapsRace, lastProgress, lapsMade, IsOnLapCheckpoint};
    const bool wasReset = lastProgress == k;
    const int before = lastProgress;
    const bool finished = progress.Pass(index);
    lastProgress = progress.lastProgress;
    lapsMade = progress.lapsMade;
    IsOnLapCheckpoint = progress.onLapCheckpoint;
    // With 5 checkpoints, going from 2 to 3 redraws, and a repeat that leaves 3 does not. Starting
    // from 5 always redraws, since the lap may change while lastProgress stays the same.
    if (wasReset || lastProgress != before) RefreshTexts();
    if (finished) FinishRace();
    // FinishRace sets playerFinished and hides the marker, so it must not be placed again.
    if (!playerFinished) PlaceMarker();
}

// For opponents the count lives in the car's own component, a trigger outside the list is ignored,
// and the race does not end here: this overload never calls FinishRace.
void RaceController::SetNewPlayerProgress(WaypointTrigger* newWayPoint,
                                          PlayerCarRaceSetup* carSetup) {
    if (!newWayPoint || !carSetup) return;
    const int k = static_cast<int>(checkpoints.size());
    auto it = std::find_if(checkpoints.begin(), checkpoints.end(),
                           [&](const auto& c) { return c.Get() == newWayPoint; });
    if (it == checkpoints.end()) return;
    RaceRules::OpponentProgress progress{carSetup->lastProgress, carSetup->lapsMade};
    progress.Pass(static_cast<int>(it - checkpoints.begin()), k);
    carSetup->lastProgress = progress.lastProgress;
    carSetup->lapsMade = progress.lapsMade;
    RefreshTexts();
}

void RaceController::PruneRacers() {
    const size_t before = racers.size();
    // RefreshTexts follows every racer reference without a check, so dead ones must go first. They
    // also leave the total: with 3 opponents, losing one turns 1/4 into 1/3.
    std::erase_if(racers, [](const auto& r) { return !r || r->IsDestroying(); });
    if (racers.size() != before)
        engine::Log::Info("RaceController: {} destroyed racer(s) left out of the ranking",
                          before - racers.size());
}

void RaceController::RefreshTexts() {
    // After the finish the texts and playerPlace stay as they were at the line.
    if (playerFinished) return;
    PruneRacers();
    const int k = static_cast<int>(checkpoints.size());
    // Once 3 of 3 laps are made, lapsMade + 1 would read 4/3, so the full counts are shown
    // instead.
    const bool done = lapsMade == lapsRace;
    SetText(currentCheckpointT,
            done ? fmt::format("{}/{}", k, k) : fmt::format("{}/{}", lastProgress, k));
    if (engine::Text* lap = currentLapT.Get()) {
        // The parent is switched too, so a one-lap race shows no lap counter at all.
        if (engine::Transform* parent = lap->transform()->parent())
            parent->gameObject()->SetActive(lapsRace != 1);
        lap->text = done ? fmt::format("{}/{}", lapsRace, lapsRace)
                         : fmt::format("{}/{}", lapsMade + 1, lapsRace);
    }
    std::vector<engine::Vec3> points;
    // A missing checkpoint keeps its slot as a zero point, so the indexes of the others do not
    // shift.
    for (const auto& c : checkpoints)
        points.push_back(c ? c->transform()->position() : engine::Vec3());
    const RaceRules::PlayerProgress mine{k, lapsRace, lastProgress, lapsMade, IsOnLapCheckpoint};
    const Vexa::CarController* car = playerCar_.Get();
    RaceRules::Standing player{mine.Score(), lastProgress,
                               car ? car->transform()->position() : engine::Vec3()};
    std::vector<RaceRules::Standing> others;
    for (const auto& r : racers) {
        const RaceRules::OpponentProgress op{r->lastProgress, r->lapsMade};
        others.push_back({op.Score(k), r->lastProgress, r->transform()->position()});
    }
    playerPlace = RaceRules::PlayerPlace(player, others, points);
    SetText(currentPlaceT, fmt::format("{}/{}", playerPlace, racers.size() + 1));
}

float RaceController::GetTrackTime(int trackSeed, int laps) {
    // 0 means no stored time. FinishRace saves under the scene's build index, so trackSeed must be
    // that index to find the record.
    return SaveLoad::GetFloat(RaceRules::BestTimeKey(trackSeed, laps), 0.0f);
}

void RaceController::FinishRace() {
    RefreshTexts();  // the place at the line
    if (_marker) _marker->SetActive(false);
    // Must follow the refresh above, which does nothing once this is set.
    playerFinished = true;
    isInRace = false;
    phase_ = Phase::Finished;
    ShowView(_finishRaceContainer, true);
    // Taken anew, because the last value from PlaceRefresher may be a frame old.
    raceTime = engine::Time::time() - startRaceTime;
    SetText(_finishTimeT, TimeToString(raceTime, true));
    SetText(_finishPlaceT, fmt::format("{}/{}", playerPlace, racers.size() + 1));

    const std::string key =
        RaceRules::BestTimeKey(engine::SceneManager::GetActiveScene().buildIndex(), lapsRace);
    const float best = SaveLoad::GetFloat(key, 0.0f);
    // A stored time of 1 s or less counts as no record, which covers the default 0. With a record
    // of 80, a run of 75 is saved and shown, and one of 90 leaves 80; a first finish is saved but
    // shows no best time.
    SetShown(_bestTimeT, best > 1.0f);
    if (best > 1.0f) {
        if (best > raceTime) {
            SaveLoad::SetFloat(key, raceTime);
            bestTime_ = raceTime;
        } else {
            bestTime_ = best;
        }
        SetText(_bestTimeT, TimeToString(bestTime_, true));
    } else {
        SaveLoad::SetFloat(key, raceTime);
        bestTime_ = raceTime;
    }
    if (CurrencySO* currency = _rewardCurrency.Get()) {
        currency->IncreaseAddBalance(_rewardIncome);
        // A negative income is recorded as 0, so the reward label shows only for a gain.
        rewardPaid_ = _rewardIncome > 0 ? _rewardIncome : 0;
    }
    SetShown(_rewardT, rewardPaid_ > 0);
    SetText(_rewardT, fmt::format("+{}", rewardPaid_));
    finishCountDown_ = StartCoroutine(FinishCountDown());
}

// Keeps the finish view up for 0.7 + 0.85 + 0.85 = 2.4 s, then swaps it for the results and frees
// the cursor.
engine::Routine RaceController::FinishCountDown() {
    if (placeRefresher_) StopCoroutine(placeRefresher_);
    // The finish dims the level through a mute reason of its own, given back when the
    // results are left (the scene ends).
    if (engine::Prefs::HasKey("Sounds") && !finishMuted_) {
        finishMuted_ = true;
        GlobalVolumeManager::MuteSoundRaceFinish();
    }
    // Past the line the driver lets go: the controller stays on with its input blocked, so
    // the wheels lose their drive (a switched-off controller leaves the last torque on them
    // and the car would drive on into the barriers), and the car coasts to a stop.
    StopPlayerAfterFinish();
    SetShown(countDownFinishT, true);
    SetText(countDownFinishT, "3");
    co_await engine::WaitForSeconds{0.7f};
    SetText(countDownFinishT, "2");
    co_await engine::WaitForSeconds{0.85f};
    SetText(countDownFinishT, "1");
    co_await engine::WaitForSeconds{0.85f};
    SetShown(countDownFinishT, false);
    // Repeated because InitializeRace may have bound another car during the count, and that one
    // must stop too.
    StopPlayerAfterFinish();
    if (raceUI) raceUI->SetActive(false);
    ShowView(_finishRaceContainer, false);
    ShowView(_finishRaceMainContainer, true);
    CursorLocker::UnlockCursor();
}

void RaceController::StopPlayerAfterFinish() {
    Vexa::CarController* car = playerCar_.Get();
    if (!car) return;
    car->BlockControl = true;
    // Drag is only ever raised: 0.1 becomes 1.5, while 2 stays 2.
    if (engine::Rigidbody* rb = car->RB()) rb->SetDrag(std::max(rb->drag(), 1.5f));
}

void RaceController::ClearRacers() {
    if (raceUI) raceUI->SetActive(false);
    // The checkpoints stay; the next refresh counts the player as the only racer.
    racers.clear();
}

void RaceController::HideUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) {
        engine::Log::Info("RaceController: no canvas to hide");
        return;
    }
    // Remembered for ShowUI, so a canvas that was already off is not switched on by it.
    wasVisible = canvas->enabled();
    canvas->SetEnabled(false);
}

void RaceController::ShowUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) {
        engine::Log::Info("RaceController: no canvas to show");
        return;
    }
    canvas->SetEnabled(wasVisible);
}

ENGINE_REGISTER(RaceController)
