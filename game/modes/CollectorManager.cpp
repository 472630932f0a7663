/*
 * Runs the collecting game from first pickup to record. InitializeMechanic equips the player's
 * car, whose trigger entries reach Collect through the pickups; Collect opens a run if none is
 * open, counts, and calls RefreshHUD, which ends the run once the count reaches the total.
 * mechanicStarted says whether a run is open, and a positive collectStartTime that the clock
 * ticks. EndRun stores the time and reactivates the pickups, so the next Collect opens a new run.
 */
#include "game/modes/CollectorManager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/ExecutionOrder.h"
#include "game/modes/CollectObject.h"
#include "game/modes/CollectorPlayer.h"
#include "game/modes/RaceRules.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"

void CollectorManager::Reflect(engine::TypeBuilder<CollectorManager>& t) {
    t.ExecutionOrder(Vexa::order::kModeManager);
    t.Field("_mainContainer", &CollectorManager::_mainContainer)
        .Field("_collectedT", &CollectorManager::_collectedT)
        .Field("_timeT", &CollectorManager::_timeT)
        .Field("_collectClip", &CollectorManager::_collectClip)
        .Field("_wonClip", &CollectorManager::_wonClip)
        .Field("_AS", &CollectorManager::_AS);
}

namespace {

// Kept outside the manager, so the next instance's Awake can remove the previous section before
// adding its own.
int reportSection = -1;

// Widened first, so 12.346 becomes 12.35 at double precision; the -1 of a missing best time passes
// through unchanged.
double Round2(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

std::string CollectorManager::BestTimeKey(int trackSeed) {
    return "CtimeHS" + std::to_string(trackSeed);
}

float CollectorManager::GetBestTime(int trackSeed) {
    return engine::Prefs::GetFloat(BestTimeKey(trackSeed), -1.0f);
}

int CollectorManager::LevelNumber() const {
    const engine::Scene* scene = gameObject()->scene();
    return scene ? scene->buildIndex() : -1;
}

// collectStartTime is 0 before the first run, positive during one and -1 after it; outside a run
// the answer is lastRunTime_, which starts at 0.
float CollectorManager::RunTime() const {
    if (collectStartTime > 0.0f) return engine::Time::time() - collectStartTime;
    return lastRunTime_;
}

void CollectorManager::Awake() {
    Instance.Claim(this);
    _collectObjects.clear();
    for (CollectObject* pickup : engine::FindObjectsOfType<CollectObject>(true)) {
        _collectObjects.emplace_back(pickup);
        pickup->Activate();
    }
    SetText(_timeT.Get(), "--:--:--");
    RefreshHUD();

    if (reportSection >= 0) engine::RunReport::RemoveSection(reportSection);
    reportSection = engine::RunReport::AddSection("modes.collector", [](nlohmann::json& out) {
        const CollectorManager* m = Instance.Get();
        if (!m) {
            out = nullptr;
            return;
        }
        out["pickups"] = m->PickupCount();
        out["collected"] = m->collectedCount;
        out["time"] = Round2(m->RunTime());
        out["best_time"] = Round2(GetBestTime(m->LevelNumber()));
    });
}

void CollectorManager::OnDestroy() {
    Instance.Release(this);
}

void CollectorManager::InitializeMechanic() {
    const Vexa::GameController* gc = Vexa::GameController::Instance.Get();
    InitializeFor(gc ? gc->PlayerCar1() : nullptr);
}

// Null takes the component off the old car and sets no new one. The same car again keeps its
// existing component, so an entry is not reported twice.
void CollectorManager::InitializeFor(Vexa::CarController* car) {
    // A car the player has left collects no more.
    if (Vexa::CarController* old = collectingCar_.Get(); old && old != car)
        if (auto* collector = old->GetComponent<CollectorPlayer>())
            engine::Object::DestroyImmediate(collector);
    collectingCar_ = car;
    playerRB = nullptr;
    if (!car) return;
    if (!car->GetComponent<CollectorPlayer>()) car->gameObject()->AddComponent<CollectorPlayer>();
    playerRB = car->GetComponent<engine::Rigidbody>();
}

void CollectorManager::Collect(CollectObject*) {
    if (!mechanicStarted) {
        mechanicStarted = true;
        // Zeroed here and not in EndRun, so a finished 3/3 stays on the HUD until the next run's
        // first pickup makes it 1/3.
        collectedCount = 0;
        collectStartTime = engine::Time::time();
        if (engine::UIView* view = _mainContainer.Get()) {
            view->gameObject()->SetActive(true);
            view->Show();
        }
    }
    if (_AS && _collectClip) _AS->PlayOneShot(_collectClip.Get(), 1.0f);
    ++collectedCount;
    RefreshHUD();
}

void CollectorManager::RefreshHUD() {
    SetText(_collectedT.Get(),
            std::to_string(collectedCount) + "/" + std::to_string(_collectObjects.size()));
    if (collectedCount >= PickupCount()) EndRun();
}

void CollectorManager::Update() {
    if (collectStartTime > 0.0f)
        SetText(_timeT.Get(),
                RaceRules::TimeToString(engine::Time::time() - collectStartTime, true));
}

void CollectorManager::EndRun() {
    // Awake's RefreshHUD also gets here when the level has no pickups, since 0 >= 0; without an
    // open run nothing may be recorded.
    if (!mechanicStarted) return;
    mechanicStarted = false;
    engine::Log::Info("Collected All");
    if (_AS && _wonClip) _AS->PlayOneShot(_wonClip.Get(), 0.8f);
    lastRunTime_ = engine::Time::time() - collectStartTime;
    // The record is the fastest whole run.
    const int level = LevelNumber();
    const float best = GetBestTime(level);
    // A negative best means no record yet. With 62.5 stored, a run of 60.0 replaces it, while 70.0
    // leaves it.
    if (best < 0.0f || lastRunTime_ < best)
        engine::Prefs::SetFloat(BestTimeKey(level), lastRunTime_);
    SetText(_timeT.Get(), RaceRules::TimeToString(lastRunTime_, true));
    // The car is still inside the pickup it just took, so they come back with the hold; empty
    // references are skipped.
    for (auto& pickup : _collectObjects)
        if (CollectObject* p = pickup.Get()) p->Activate(true);
    // Stops Update from overwriting the final time and switches RunTime to lastRunTime_, so it
    // must follow the subtraction above.
    collectStartTime = -1.0f;
}

// Pairs with ShowUI: a second hide in a row would record the hidden state as the one to restore.
void CollectorManager::HideUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    wasVisible = canvas->enabled();
    canvas->SetEnabled(false);
}

void CollectorManager::ShowUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    canvas->SetEnabled(wasVisible);
}

ENGINE_REGISTER(CollectorManager)
