/*
 * Runs the chaos score from first point to payout. InitializeChaos picks the player body whose
 * speed sets the multiplier; IncreaseChaos opens a run when needed and adds points; UpdateChaos
 * closes it through StopMechanic once the grace time has passed. lastValidTime links these steps:
 * it holds the time of the latest points, and a value below 0.1 means that no run is open.
 */
#include "game/modes/ChaosManager.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/ExecutionOrder.h"
#include "game/garage/CurrencySO.h"
#include "game/modes/CarDemolitionScore.h"
#include "game/modes/ScoreText.h"
#include "game/services/SaveLoad.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"

namespace {

std::string ScoreKey(int level) {
    return "ChaosScoreHS" + std::to_string(level);
}

void RegisterReport() {
    // Each manager's Awake calls this, so the flag keeps the section from being added twice. The
    // callback looks up Instance when it runs and captures no manager, so it outlives any one
    // scene.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::RunReport::AddSection("modes.chaos", [](nlohmann::json& out) {
        const ChaosManager* m = ChaosManager::Instance.Get();
        if (!m) return;
        out = {{"score", m->TotalScore()},
               {"best", ChaosManager::GetBestChaosScore(m->LevelNumber())},
               {"destroyed", m->Destroyed()},
               {"paid", m->CurrencyPaid()}};
    });
}

}  // namespace

void ChaosManager::Reflect(engine::TypeBuilder<ChaosManager>& t) {
    t.ExecutionOrder(Vexa::order::kModeManager)
        .Field("_currentContainer", &ChaosManager::_currentContainer)
        .Field("_HSContainer", &ChaosManager::_HSContainer)
        .Field("_totalScore", &ChaosManager::_totalScore)
        .Field("_gainScore", &ChaosManager::_gainScore)
        .Field("_gainMultiplier", &ChaosManager::_gainMultiplier)
        .Field("_HSScore", &ChaosManager::_HSScore)
        .Field("RetriveTime", &ChaosManager::RetriveTime)
        .Field("SetCarAssists", &ChaosManager::SetCarAssists)
        .Field("_rewardCurrency", &ChaosManager::_rewardCurrency);
}

void ChaosManager::Awake() {
    Instance.Claim(this);
    RegisterReport();
}

int ChaosManager::LevelNumber() const {
    const engine::Scene* scene = gameObject()->scene();
    return scene ? scene->buildIndex() : -1;
}

int ChaosManager::GetBestChaosScore(int trackSeed) {
    // The default -1 means no record yet, so even a first run worth 0 points counts as a new best.
    return engine::Prefs::GetInt(ScoreKey(trackSeed), -1);
}

void ChaosManager::SetBestChaosScore(int trackSeed, int gainedChaosScore) {
    SaveLoad::SetInt(ScoreKey(trackSeed), gainedChaosScore);
}

float ChaosManager::SpeedMultiplier(float speed) {
    // The branch keeps pow from getting a negative base, which with a fractional exponent gives
    // NaN. Both sides meet at 1 for speed 8; at 16 the factor is 8^0.7 / 3 + 1, about 2.43.
    return speed <= 8.0f ? 1.0f : std::pow(speed - 8.0f, 0.7f) / 3.0f + 1.0f;
}

int ChaosManager::DamagePoints(float forceMagnitude) {
    // A force of 1000 gives about 95.5 * 0.35 = 33.4, so 33 points; very small forces truncate to
    // 0.
    return static_cast<int>(std::pow(std::fabs(forceMagnitude), 0.66f) * 0.35f);
}

void ChaosManager::InitializeChaos() {
    // Banks the open run before the body is replaced, so points earned in the previous car are not
    // carried into the next.
    if (playerRB) StopMechanic();
    const Vexa::GameController* controller = Vexa::GameController::Instance.Get();
    Vexa::CarController* car = controller ? controller->PlayerCar1() : nullptr;
    if (!car) {
        engine::Log::Warning("ChaosManager: no player car to watch");
        return;
    }
    // Adding a second scorer to the same car would count each damage report twice.
    if (!car->GetComponent<CarDemolitionScore>())
        car->gameObject()->AddComponent<CarDemolitionScore>();
    if (SetCarAssists) {
        car->Steer.HelpDriftIntensity = 0.5f;
        car->Steer.ABS = 0.7f;
        car->Steer.TCS = 0.7f;
    }
    playerRB = car->RB();
}

void ChaosManager::Update() {
    engine::Rigidbody* rb = playerRB.Get();
    // Without a player body neither the multiplier nor the timeout is updated.
    if (!rb) return;
    UpdateChaos(engine::Time::time(), rb->velocity().Magnitude());
}

void ChaosManager::UpdateChaos(float now, float speed) {
    rewardMultiplier = SpeedMultiplier(speed);
    if (_gainMultiplier) _gainMultiplier->text = ScoreText::Multiplier(rewardMultiplier);
    // The first test skips the timeout while no run is open, when lastValidTime is 0 or -1.
    if (lastValidTime > 0.0f && now - lastValidTime > RetriveTime) StopMechanic();
}

void ChaosManager::IncreaseChaos(int scoreReward) {
    const float now = engine::Time::time();
    // Both 0 at the beginning and -1 after StopMechanic fall under 0.1 and open a new run.
    if (lastValidTime < 0.1f || now - lastValidTime > RetriveTime) StartMechanic(now);
    // The sum stays a float so that fractions from the multiplier add up across hits; it is
    // truncated only for display and banking. Without a player body points count once.
    gainedScore += static_cast<float>(scoreReward) * (playerRB ? rewardMultiplier : 1.0f);
    if (_gainScore) _gainScore->text = std::to_string(static_cast<long long>(gainedScore));
    lastValidTime = now;
}

void ChaosManager::IncreaseScoreIfNear(int rewardScore, const engine::Vec3& objPos) {
    const engine::Rigidbody* rb = playerRB.Get();
    if (!rb) return;  // no player body: nothing is near
    if ((rb->position() - objPos).Magnitude() < 5.0f) IncreaseChaos(rewardScore);
}

void ChaosManager::StartMechanic(float now) {
    // Cancels the delayed hide left by a previous run, which would otherwise close the panel that
    // is shown again below.
    if (hidePanel) StopCoroutine(hidePanel);
    startTime = now;
    running = true;
    if (_currentContainer) _currentContainer->Show();
    const int best = GetBestChaosScore(LevelNumber());
    if (_HSScore) _HSScore->text = std::to_string(best);
    // The record panel stays closed when there is no best yet (-1) or the best is 0.
    if (_HSContainer && !_HSContainer->IsShown() && best > 0) _HSContainer->Show();
}

void ChaosManager::StopMechanic() {
    // Rebinding and the settings menu call this with no chaos running: nothing to bank then.
    if (!running) return;
    running = false;
    if (hidePanel) StopCoroutine(hidePanel);
    // The panel is hidden with a delay so that the final gain written below can still be seen.
    if (_currentContainer) hidePanel = StartCoroutine(HideCurrentPanel());

    const int level = LevelNumber();
    const int gained = static_cast<int>(gainedScore);
    if (_gainScore) _gainScore->text = ScoreText::Gain(gainedScore);
    totalScore += gained;
    if (_totalScore) _totalScore->text = std::to_string(totalScore);
    // Must come before gainedScore is cleared, since both the record and the payout depend on this
    // run's points.
    if (gainedScore > static_cast<float>(GetBestChaosScore(level))) {
        engine::Log::Info("New ChaosScoreHS " + std::to_string(gained));
        SetBestChaosScore(level, gained);
    }
    if (_rewardCurrency) {
        // Integer division drops the remainder: 250 points pay 2, and 99 pay 0. Leftover points do
        // not carry over to the next run's payout.
        const int pay = gained / 100;
        _rewardCurrency->IncreaseAddBalance(pay);
        if (pay >= 1) currencyPaid += pay;
    }
    gainedScore = 0.0f;
    // Marks the run as closed for UpdateChaos and IncreaseChaos.
    lastValidTime = -1.0f;
}

engine::Routine ChaosManager::HideCurrentPanel() {
    co_await engine::WaitForSecondsRealtime{2.0f};
    if (_currentContainer) _currentContainer->Hide();
}

void ChaosManager::HideUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    disabledCanvas = canvas;
    // Read before the canvas is disabled; afterwards it would be false whatever the earlier state.
    wasVisible = canvas->enabled();
    canvas->SetEnabled(false);
}

// Brings the canvas back as it was before HideUI (a HUD hidden then stays hidden).
void ChaosManager::ShowUI() {
    // Does nothing when HideUI has not stored a canvas.
    if (disabledCanvas) disabledCanvas->SetEnabled(wasVisible);
}

ENGINE_REGISTER(ChaosManager)
