/*
 * Turns the motion of the player's body into drift points, records and currency. InitializeDrift
 * has to find a car first, because Update does nothing without a body. Update then feeds
 * UpdateDrift, which opens a drift through StartDrift, adds points frame by frame and closes it
 * through StopDriftAt once the grace time has passed. gainedDriftScore holds the running drift and
 * totalDriftScore the banked ones, while lastValidDriftTime times the grace and, when negative,
 * marks that no slide is pending.
 */
#include "game/modes/DriftManager.h"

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
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/ExecutionOrder.h"
#include "game/garage/CurrencySO.h"
#include "game/modes/ScoreText.h"
#include "game/services/SaveLoad.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"
#include "game/vehicle/Wheel.h"

namespace {

// These prefixes plus the level number are the stored format, for example "DscoreHS3"; changing
// either one makes existing records unreadable.
std::string ScoreKey(int level) {
    return "DscoreHS" + std::to_string(level);
}
std::string TimeKey(int level) {
    return "DtimeHS" + std::to_string(level);
}

engine::WheelFrictionCurve Curve(float extremumSlip, float extremumValue, float asymptoteSlip,
                                 float asymptoteValue) {
    engine::WheelFrictionCurve c;
    c.extremumSlip = extremumSlip;
    c.extremumValue = extremumValue;
    c.asymptoteSlip = asymptoteSlip;
    c.asymptoteValue = asymptoteValue;
    c.stiffness = 1.0f;
    return c;
}

// The static flag keeps the section from being added again by the manager of a later scene. The
// callback captures nothing and looks Instance up when the report is written, so it cannot hold on
// to a destroyed manager.
void RegisterReport() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::RunReport::AddSection("modes.drift", [](nlohmann::json& out) {
        const DriftManager* m = DriftManager::Instance.Get();
        // With no manager alive the section is left as it was handed in.
        if (!m) return;
        out = {{"score", m->TotalDriftScore()},
               {"best", DriftManager::GetBestDriftScore(m->LevelNumber())},
               {"drifts", m->DriftsBanked()},
               {"longest_s", std::round(m->LongestDrift() * 100.0) / 100.0},
               {"paid", m->CurrencyPaid()}};
    });
}

}  // namespace

void DriftManager::Reflect(engine::TypeBuilder<DriftManager>& t) {
    t.ExecutionOrder(Vexa::order::kModeManager)
        .Field("_currentDriftContainer", &DriftManager::_currentDriftContainer)
        .Field("_HSDriftContainer", &DriftManager::_HSDriftContainer)
        .Field("_totalDriftScore", &DriftManager::_totalDriftScore)
        .Field("_gainDriftScore", &DriftManager::_gainDriftScore)
        .Field("_gainDriftMultiplier", &DriftManager::_gainDriftMultiplier)
        .Field("_HSDriftScore", &DriftManager::_HSDriftScore)
        .Field("RequiredDriftAngle", &DriftManager::RequiredDriftAngle)
        .Field("RequiredDriftVeclocity", &DriftManager::RequiredDriftVeclocity)
        .Field("RetriveDriftTime", &DriftManager::RetriveDriftTime)
        .Field("LevelMultiplier", &DriftManager::LevelMultiplier)
        .Field("_rewardCurrency", &DriftManager::_rewardCurrency);
}

void DriftManager::Awake() {
    Instance.Claim(this);
    RegisterReport();
}

// Takes the scene this object belongs to, not the active one; -1 stands for no scene.
int DriftManager::LevelNumber() const {
    const engine::Scene* scene = gameObject()->scene();
    return scene ? scene->buildIndex() : -1;
}

// -1 means no record, which even a drift of 0 points beats, so the first banked drift is stored.
int DriftManager::GetBestDriftScore(int trackSeed) {
    return engine::Prefs::GetInt(ScoreKey(trackSeed), -1);
}

float DriftManager::GetBestDriftTime(int trackSeed) {
    return engine::Prefs::GetFloat(TimeKey(trackSeed), -1.0f);
}

// The absolute value makes left and right slides count alike. The limits are exclusive: exactly 27
// degrees at the default setting does not count. Reversing in a straight line gives about 180
// degrees and is shut out by the upper bound.
bool DriftManager::IsDriftMoment(float speed, float angleDeg, float minSpeed, float minAngleDeg) {
    const float a = std::fabs(angleDeg);
    return speed < 400.0f && speed > minSpeed && a < 100.0f && a > minAngleDeg;
}

// The gain flattens as the score grows: 1000 points give 1000^0.57 / 50 + 1, about 2.03. The early
// return covers a fresh drift at 0.
float DriftManager::Multiplier(float gainedScore) {
    return gainedScore <= 0.0f ? 1.0f : std::pow(gainedScore, 0.57f) / 50.0f + 1.0f;
}

// Scaling by dt makes the points follow time and not the frame count. With multiplier 1, speed 10,
// angle 45 and dt 0.02 a frame gives about 3.55 * 11.87 * 0.02 * 2, or 1.7 points.
float DriftManager::MomentPoints(float multiplier, float speed, float angleDeg, float dt) {
    return multiplier * std::pow(speed, 0.55f) * std::pow(std::fabs(angleDeg), 0.65f) * dt * 2.0f;
}

void DriftManager::InitializeDrift() {
    // Banks the drift of the previous car before the body is exchanged, so its points are not
    // carried over to the new one.
    if (playerRB) StopDrift();
    const Vexa::GameController* controller = Vexa::GameController::Instance.Get();
    Vexa::CarController* car = controller ? controller->PlayerCar1() : nullptr;
    if (!car) {
        engine::Log::Warning("DriftManager: no player car to set up");
        return;
    }
    // These values are written to the car itself, and this class does not put the old ones back.
    car->Steer.HelpDriftIntensity = 1.0f;
    car->Steer.ABS = 0.0f;
    car->Steer.TCS = 0.0f;
    for (const auto& wheel : car->Wheels) {
        engine::WheelCollider* collider = wheel ? wheel->WheelCollider() : nullptr;
        if (!collider) continue;
        // The ground keeps setting the stiffness; the curves are the drift set-up's own.
        if (wheel->DriveWheel) {
            // Past their peak the driven wheels keep far less sideways grip (1.1 falling to 0.3)
            // than the others (1.4 falling to 1.0), so the driven end breaks away while the other
            // wheels still hold.
            collider->forwardFriction = Curve(0.4f, 1.4f, 0.8f, 1.2f);
            collider->sidewaysFriction = Curve(0.3f, 1.1f, 0.6f, 0.3f);
        } else {
            collider->forwardFriction = Curve(0.4f, 1.6f, 0.8f, 0.8f);
            collider->sidewaysFriction = Curve(0.4f, 1.4f, 0.8f, 1.0f);
        }
    }
    // From here on Update scores this body. The early return above leaves the earlier reference in
    // place.
    playerRB = car->RB();
}

void DriftManager::Update() {
    engine::Rigidbody* rb = playerRB.Get();
    if (!rb) return;
    UpdateDrift(engine::Time::time(), rb->velocity(), rb->transform()->forward(),
                engine::Time::deltaTime());
}

void DriftManager::UpdateDrift(float now, const engine::Vec3& velocity, const engine::Vec3& forward,
                               float dt) {
    const float speed = velocity.Magnitude();
    const float angle = engine::Vec3::SignedAngle(forward, velocity, engine::Vec3::Up());
    if (!IsDriftMoment(speed, angle, RequiredDriftVeclocity, RequiredDriftAngle)) {
        // The first test is false while no drift is pending, so ordinary driving does not call the
        // stop each frame. Within the grace time nothing is added and nothing ends, so a short
        // straight between two slides keeps the drift and its multiplier.
        if (lastValidDriftTime > 0.0f && now - lastValidDriftTime > RetriveDriftTime)
            StopDriftAt(now);
        return;
    }
    // A gap longer than the grace time means this is the first moment of a new drift; a shorter
    // one continues the running drift.
    if (now - lastValidDriftTime > RetriveDriftTime) StartDrift(now);
    // Taken from the score before this frame's points, so the multiplier shown is the one applied
    // below.
    const float m = Multiplier(gainedDriftScore);
    if (_gainDriftMultiplier) {
        _gainDriftMultiplier->text = ScoreText::Multiplier(m);
        _gainDriftMultiplier->fontSize = ScoreText::MultiplierFontSize(m);
    }
    gainedDriftScore += LevelMultiplier * MomentPoints(m, speed, angle, dt);
    if (_gainDriftScore)
        _gainDriftScore->text = std::to_string(static_cast<long long>(gainedDriftScore));
    lastValidDriftTime = now;
}

void DriftManager::StartDrift(float now) {
    // A hide still waiting from the previous drift would otherwise close the panel in the middle
    // of this one.
    if (hidePanel) StopCoroutine(hidePanel);
    driftStartTime = now;
    drifting = true;
    engine::Log::Info("StartDrift");
    if (_currentDriftContainer) _currentDriftContainer->Show();
    const int best = GetBestDriftScore(LevelNumber());
    if (_HSDriftScore) _HSDriftScore->text = std::to_string(best);
    // The record panel is left alone if its object is switched off, if it is already shown, or if
    // there is no record above zero to beat.
    if (_HSDriftContainer && _HSDriftContainer->gameObject()->activeSelf() &&
        !_HSDriftContainer->IsShown() && best > 0)
        _HSDriftContainer->Show();
}

void DriftManager::StopDrift() {
    StopDriftAt(engine::Time::time());
}

void DriftManager::StopDriftAt(float now) {
    // Rebinding and the settings menu call this with no drift running: nothing to bank then.
    if (!drifting) return;
    // Cleared before the banking, so a second stop returns at the check above and cannot pay
    // twice.
    drifting = false;
    if (hidePanel) StopCoroutine(hidePanel);
    if (_currentDriftContainer) hidePanel = StartCoroutine(HideCurrentPanel());

    const int level = LevelNumber();
    // The fraction is dropped: 1234.9 points bank as 1234.
    const int gained = static_cast<int>(gainedDriftScore);
    if (_gainDriftScore) _gainDriftScore->text = ScoreText::Gain(gainedDriftScore);
    totalDriftScore += gained;
    ++driftsBanked;
    if (_totalDriftScore) _totalDriftScore->text = std::to_string(totalDriftScore);

    if (gainedDriftScore > static_cast<float>(GetBestDriftScore(level))) {
        engine::Log::Info("New DscoreHS " + std::to_string(gained));
        SaveLoad::SetInt(ScoreKey(level), gained);
    }
    // Measured up to the stop, grace time included: a drift begun at 10 s, last sliding at 14 s
    // and closed just after 17 s counts a little over 7 s.
    const float duration = now - driftStartTime;
    if (duration > longestDrift) longestDrift = duration;
    if (duration > GetBestDriftTime(level)) {
        engine::Log::Info("New DtimeHS " + std::to_string(duration));
        engine::Prefs::SetFloat(TimeKey(level), duration);
    }
    if (_rewardCurrency) {
        // Whole hundreds only: 250 points pay 2, and the remaining 50 are not carried to the next
        // drift.
        const int pay = gained / 100;
        _rewardCurrency->IncreaseAddBalance(pay);
        if (pay >= 1) currencyPaid += pay;
    }
    gainedDriftScore = 0.0f;
    // Negative, so the grace check stays quiet, and far enough back that the next sliding moment
    // opens a new drift: with a grace of 3 s this is -8, already a gap of 8 s at game time 0.
    lastValidDriftTime = -5.0f - RetriveDriftTime;
}

engine::Routine DriftManager::HideCurrentPanel() {
    // Waits in real time, so the panel closes even while game time is stopped.
    co_await engine::WaitForSecondsRealtime{2.0f};
    if (_currentDriftContainer) _currentDriftContainer->Hide();
}

void DriftManager::HideUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    // Calls must alternate with ShowUI: a second HideUI in a row would remember the canvas as
    // disabled, and ShowUI would then leave it off.
    wasVisible = canvas->enabled();
    canvas->SetEnabled(false);
}

void DriftManager::ShowUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    canvas->SetEnabled(wasVisible);
}

ENGINE_REGISTER(DriftManager)
