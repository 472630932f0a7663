/*
 * Scores the player's car for drifting, speeding and jumping, and settles the result when a run
 * ends. InitializeMechanic binds the car; from then on FixedUpdate measures its motion and wheel
 * contact and passes them to UpdateMechanic. Valid adds points to a category and to the shared
 * running total, while Invalid closes a category once its grace time has passed. The running total
 * raises the multiplier for later points. StopMechanic stores records, pays currency and moves the
 * total into the banked score.
 */
#include "game/modes/StuntManager.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/ExecutionOrder.h"
#include "game/garage/CurrencySO.h"
#include "game/modes/PlayerStunt.h"
#include "game/modes/ScoreText.h"
#include "game/services/SaveLoad.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"
#include "game/vehicle/Wheel.h"

namespace {

std::string ScoreKey(int level) {
    return "SscoreHS" + std::to_string(level);
}
std::string TimeKey(int level) {
    return "StimeHS" + std::to_string(level);
}

// The static flag adds the section once, however many managers wake. The lambda looks the manager
// up when the report is made, so it keeps no pointer to one that is gone, and writes nothing when
// there is none.
void RegisterReport() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::RunReport::AddSection("modes.stunt", [](nlohmann::json& out) {
        const StuntManager* m = StuntManager::Instance.Get();
        if (!m) return;
        nlohmann::json stunts = nlohmann::json::object();
        for (int k = 0; k < StuntManager::kKinds; ++k)
            stunts[StuntManager::KindName(static_cast<StuntManager::Kind>(k))] =
                m->Count(static_cast<StuntManager::Kind>(k));
        // Banked runs plus the current one, so the score is complete even when a run is still
        // going.
        out = {{"score", m->BankedScore() + static_cast<int>(m->TotalGainScore())},
               {"best", StuntManager::GetBestScore(m->LevelNumber())},
               {"stunts", std::move(stunts)},
               {"paid", m->CurrencyPaid()},
               {"targets", m->CollectedTargets()},
               {"upside_down_on_wheels_s",
                std::round(static_cast<double>(m->UpsideDownOnWheelsTime()) * 100.0) / 100.0}};
    });
}

}  // namespace

void StuntManager::Reflect(engine::TypeBuilder<StuntManager>& t) {
    t.ExecutionOrder(Vexa::order::kModeManager)
        .Field("_mainContainer", &StuntManager::_mainContainer)
        .Field("_gainScore", &StuntManager::_gainScore)
        .Field("_gainMultiplier", &StuntManager::_gainMultiplier)
        .Field("LevelMultiplier", &StuntManager::LevelMultiplier)
        .Field("_extraRewardT", &StuntManager::_extraRewardT)
        .Field("_extraRewardContainer", &StuntManager::_extraRewardContainer)
        .Field("keepCategoriesAlwaysVisible", &StuntManager::keepCategoriesAlwaysVisible)
        .Field("EnableDrift", &StuntManager::EnableDrift)
        .Field("RequiredDriftAngle", &StuntManager::RequiredDriftAngle)
        .Field("RequiredDriftVeclocity", &StuntManager::RequiredDriftVeclocity)
        .Field("RetriveDriftTime", &StuntManager::RetriveDriftTime)
        .Field("_gainDriftScore", &StuntManager::_gainDriftScore)
        .Field("_driftContainer", &StuntManager::_driftContainer)
        .Field("EnableSpeed", &StuntManager::EnableSpeed)
        .Field("RequireSpeed", &StuntManager::RequireSpeed)
        .Field("RetriveSpeedTime", &StuntManager::RetriveSpeedTime)
        .Field("_gainSpeedScore", &StuntManager::_gainSpeedScore)
        .Field("_speedContainer", &StuntManager::_speedContainer)
        .Field("EnableJump", &StuntManager::EnableJump)
        .Field("RetriveJumpTime", &StuntManager::RetriveJumpTime)
        .Field("_gainJumpScore", &StuntManager::_gainJumpScore)
        .Field("_jumpContainer", &StuntManager::_jumpContainer)
        .Field("_rewardCurrency", &StuntManager::_rewardCurrency);
}

void StuntManager::Awake() {
    Instance.Claim(this);
    RegisterReport();
}

const char* StuntManager::KindName(Kind k) {
    switch (k) {
        case kDrift:
            return "drift";
        case kSpeed:
            return "speed";
        case kJump:
            return "jump";
        default:
            return "?";
    }
}

int StuntManager::LevelNumber() const {
    const engine::Scene* scene = gameObject()->scene();
    return scene ? scene->buildIndex() : -1;
}

int StuntManager::GetBestScore(int trackSeed) {
    // The default of -1 lies below every possible run from zero up, so a first run is stored even
    // with 0 points.
    return engine::Prefs::GetInt(ScoreKey(trackSeed), -1);
}

float StuntManager::GetBestTime(int trackSeed) {
    return engine::Prefs::GetFloat(TimeKey(trackSeed), -1.0f);
}

float StuntManager::Multiplier(float totalScore) {
    // Grows slowly with the total: 10000 points give 10000^0.41 / 50 + 1, about 1.87. The early
    // return also keeps negative totals out of pow, which has no real result for them with a
    // fractional exponent.
    return totalScore <= 0.0f ? 1.0f : std::pow(totalScore, 0.41f) / 50.0f + 1.0f;
}

float StuntManager::DriftPoints(float speed, float angleDeg, float dt) {
    // Scaling by dt makes the sum follow time rather than the number of steps. The square root
    // flattens the angle: 36 degrees pay 1.5 times what 16 degrees do.
    return std::pow(speed, 0.3f) * std::sqrt(std::fabs(angleDeg)) * dt * 0.8f;
}

float StuntManager::SpeedPoints(float over, float dt) {
    // `over` must not be negative, or pow gives NaN; UpdateMechanic calls this only above the
    // threshold. Twice the excess pays about 1.46 times as much.
    return std::pow(over, 0.55f) * dt * 2.0f;
}

float StuntManager::JumpPoints(float speed, float gravity, float dt) {
    // The added 10 lets a car that hangs almost still in the air earn too: at speed 0 and gravity
    // 10 it gets about 80 points a second before the multipliers.
    return std::pow(speed + 10.0f, 0.3f) * dt * 4.0f * std::fabs(gravity);
}

// Collects each wheel under `tr` once, in hierarchy order; a null transform gives an empty list.
std::vector<engine::Ref<Vexa::Wheel>> StuntManager::SearchForWheels(engine::Transform* tr) {
    std::vector<engine::Ref<Vexa::Wheel>> found;
    if (!tr) return found;
    // GetComponentsInChildren walks an object before its children, children in order.
    for (Vexa::Wheel* w : tr->gameObject()->GetComponentsInChildren<Vexa::Wheel>(true)) {
        bool known = false;
        for (const auto& f : found) known = known || f.Get() == w;
        if (!known) found.emplace_back(w);
    }
    return found;
}

void StuntManager::InitializeMechanic() {
    // A car is already bound, so its run is settled first; otherwise its points would flow into
    // the new car's run.
    if (playerRB) StopMechanic();
    const Vexa::GameController* controller = Vexa::GameController::Instance.Get();
    Vexa::CarController* car = controller ? controller->PlayerCar1() : nullptr;
    if (!car) {
        engine::Log::Warning("StuntManager: no player car to watch");
        return;
    }
    if (!car->GetComponent<PlayerStunt>()) car->gameObject()->AddComponent<PlayerStunt>();
    // The search starts at the topmost parent, so wheels that hang beside the car object rather
    // than under it are found too.
    engine::Transform* root = car->transform();
    while (root->parent()) root = root->parent();
    wheels = SearchForWheels(root);
    if (keepCategoriesAlwaysVisible) {
        if (EnableDrift && _driftContainer) _driftContainer->Show();
        if (EnableJump && _jumpContainer) _jumpContainer->Show();
        if (EnableSpeed && _speedContainer) _speedContainer->Show();
    }
    // FixedUpdate does nothing until this is set.
    playerRB = car->RB();
    // The run starts with the car.
    stuntsStartTime = engine::Time::time();
}

void StuntManager::FixedUpdate() {
    engine::Rigidbody* rb = playerRB.Get();
    if (!rb) return;
    StepInput in;
    in.now = engine::Time::time();
    in.dt = engine::Time::fixedDeltaTime();
    const engine::Vec3 v = rb->velocity();
    in.speed = v.Magnitude();
    // Angle between the car's nose and its direction of travel: near 0 when driving straight, near
    // 180 in reverse. Dropping the sign makes slides to both sides count alike.
    in.angleDeg =
        std::fabs(engine::Vec3::SignedAngle(rb->transform()->forward(), v, engine::Vec3::Up()));
    bool anyGrounded = false;
    for (const auto& w : wheels) {
        if (!w || !w->IsGrounded()) continue;
        anyGrounded = true;
        // A dead wheel still counts as ground contact and so prevents a jump, but it can't make a
        // drift valid.
        if (!w->IsDead()) in.drivingWheelOnGround = true;
    }
    // A hit blocks jump points for half a second, so a car knocked off its wheels doesn't earn at
    // once. After a collision at 10.0 s, air time counts from just past 10.5 s.
    in.airborne = !anyGrounded && in.now - lastCollisionTime > 0.5f;
    // An up vector below -0.5 means the car is tipped by more than 120 degrees.
    if (anyGrounded && rb->transform()->up().y < -0.5f) upsideDownOnWheels += in.dt;
    in.gravity = std::fabs(engine::Physics::gravity().y);
    UpdateMechanic(in);
}

void StuntManager::UpdateMechanic(const StepInput& in) {
    // Taken from the total before this step's points, so all three categories share one factor and
    // their order doesn't matter. StuntReward uses the stored value later.
    gainMultiplier = Multiplier(totalGainScore);
    if (_gainMultiplier) {
        _gainMultiplier->text = ScoreText::Multiplier(gainMultiplier);
        _gainMultiplier->fontSize = ScoreText::MultiplierFontSize(gainMultiplier);
    }
    _deltaTime = in.dt;
    const float factor = LevelMultiplier * gainMultiplier;

    // The upper limits shut out extreme speeds and, with the angle held below 100 degrees, plain
    // reversing, which lies near 180.
    const bool drifting = in.speed > RequiredDriftVeclocity && in.speed < 400.0f &&
                          in.angleDeg > RequiredDriftAngle && in.angleDeg < 100.0f &&
                          in.drivingWheelOnGround;
    if (drifting)
        Valid(kDrift, factor * DriftPoints(in.speed, in.angleDeg, _deltaTime), in.now);
    else
        Invalid(kDrift, in.now);

    const float over = in.speed - RequireSpeed;
    if (over > 0.0f)
        Valid(kSpeed, factor * SpeedPoints(over, _deltaTime), in.now);
    else
        Invalid(kSpeed, in.now);

    if (in.airborne)
        Valid(kJump, factor * JumpPoints(in.speed, in.gravity, _deltaTime), in.now);
    else
        Invalid(kJump, in.now);
}

float StuntManager::RetriveTime(Kind k) const {
    return k == kDrift ? RetriveDriftTime : k == kSpeed ? RetriveSpeedTime : RetriveJumpTime;
}

engine::Text* StuntManager::Label(Kind k) const {
    return (k == kDrift ? _gainDriftScore : k == kSpeed ? _gainSpeedScore : _gainJumpScore).Get();
}

engine::UIView* StuntManager::Container(Kind k) const {
    return (k == kDrift ? _driftContainer : k == kSpeed ? _speedContainer : _jumpContainer).Get();
}

void StuntManager::Valid(Kind k, float points, float now) {
    CategoryState& c = state[k];
    // A gap within the grace time continues the same stunt, with its points and count. With a
    // grace time of 1 s, valid steps at 10.0 and 10.8 are one stunt; a gap of 1.1 s begins
    // another.
    if (now - c.lastValidTime > RetriveTime(k)) StartCategory(k, now);
    c.gained += points;
    totalGainScore += points;
    if (engine::Text* label = Label(k)) label->text = ScoreText::Gain(c.gained);
    if (_gainScore) _gainScore->text = std::to_string(static_cast<long long>(totalGainScore));
    c.lastValidTime = now;
}

void StuntManager::Invalid(Kind k, float now) {
    const CategoryState& c = state[k];
    // StopCategory sets the time to -1, so the first test keeps a closed category from being
    // stopped again on every step.
    if (c.lastValidTime > 0.0f && now - c.lastValidTime > RetriveTime(k)) StopCategory(k);
}

void StuntManager::StartCategory(Kind k, float now) {
    CategoryState& c = state[k];
    c.startTime = now;
    ++c.count;
    engine::UIView* container = Container(k);
    // With permanent categories, a container already on screen isn't shown a second time.
    if (container && !(keepCategoriesAlwaysVisible && container->IsShown())) container->Show();
    c.active = true;
    if (_mainContainer && !_mainContainer->IsShown()) _mainContainer->Show();
}

void StuntManager::StopCategory(Kind k) {
    CategoryState& c = state[k];
    engine::UIView* container = Container(k);
    if (container && !keepCategoriesAlwaysVisible) container->Hide();
    if (engine::Text* label = Label(k)) label->text = "0";
    // Only the category's own points are cleared. They are already in totalGainScore, and the
    // count stays for the report.
    c.gained = 0.0f;
    c.lastValidTime = -1.0f;
    c.active = false;
    if (keepCategoriesAlwaysVisible || !_mainContainer) return;
    bool any = false;
    // The main container stays while another category is active: a drift that ends during a speed
    // run doesn't hide it.
    for (const CategoryState& s : state) any = any || s.active;
    if (!any && _mainContainer->IsShown()) _mainContainer->Hide();
}

void StuntManager::StuntReward(int reward) {
    if (_extraRewardT) {
        _extraRewardT->text = "+" + std::to_string(reward);
        const float angle = engine::Random::Presentation().Range(-5.0f, 5.0f);
        _extraRewardT->transform()->SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, angle));
    }
    if (_extraRewardContainer) {
        _extraRewardContainer->Show();
        // The popup goes again after two seconds (a later bonus shows it anew).
        if (hideBonus) StopCoroutine(hideBonus);
        // The older timer has to be stopped first. With bonuses at 0 and 1.5 s it would hide the
        // second popup at 2 s instead of 3.5 s.
        hideBonus = StartCoroutine(HideBonus());
    }
    // The bonus takes the multiplier of the last update but not LevelMultiplier: a reward of 100
    // at 1.5 adds 150.
    totalGainScore += gainMultiplier * static_cast<float>(reward);
    if (_gainScore) _gainScore->text = std::to_string(static_cast<long long>(totalGainScore));
}

engine::Routine StuntManager::HideBonus() {
    // Real time, so the popup also goes while the game is frozen.
    co_await engine::WaitForSecondsRealtime{2.0f};
    if (_extraRewardContainer) _extraRewardContainer->Hide();
}

void StuntManager::RegisterPlayerCollision() {
    // FixedUpdate measures the pause in jump scoring from this moment.
    lastCollisionTime = engine::Time::time();
}

// Settles the run in a fixed order: the displays are reset, records and pay are taken from the
// total, and only then is the total cleared. The car stays bound, so scoring goes on into a new
// run.
void StuntManager::StopMechanic() {
    if (_gainScore) _gainScore->text = "0";
    StopCategory(kJump);
    StopCategory(kSpeed);
    StopCategory(kDrift);

    const int level = LevelNumber();
    const int total = static_cast<int>(totalGainScore);
    if (totalGainScore > static_cast<float>(GetBestScore(level))) {
        engine::Log::Info("New SscoreHS " + std::to_string(total));
        SaveLoad::SetInt(ScoreKey(level), total);
    }
    const float now = engine::Time::time();
    // The best time is the longest run, so a greater value replaces it.
    if (now - stuntsStartTime > GetBestTime(level))
        engine::Prefs::SetFloat(TimeKey(level), now - stuntsStartTime);
    if (_rewardCurrency) {
        // One unit per full 100 points: 1250 points pay 12, and 99 pay nothing.
        const int pay = total / 100;
        _rewardCurrency->IncreaseAddBalance(pay);
        if (pay >= 1) currencyPaid += pay;
    }
    bankedScore += total;
    // Clearing the total keeps a second call from paying or banking the same points again.
    totalGainScore = 0.0f;
    // The next run begins now (the car stays the player's after a fall).
    stuntsStartTime = now;
}

void StuntManager::HideUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    // ShowUI restores this state, so a canvas that was already off stays off. Each HideUI needs
    // its ShowUI before the next one, or the hidden state would be remembered.
    wasVisible = canvas->enabled();
    canvas->SetEnabled(false);
}

void StuntManager::ShowUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    canvas->SetEnabled(wasVisible);
}

ENGINE_REGISTER(StuntManager)
