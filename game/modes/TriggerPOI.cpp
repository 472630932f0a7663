/*
 * Turns the state of several trigger boxes and the car's heading into one parked or not parked
 * flag, and fills or drains a timer from it. UpdatePlayerEnter sets the flag and starts
 * ProgressRoutine, which reads the flag every frame and ends through Finish. Finish hides the
 * display, records the result and raises onCollected. Live points are also kept in a list shared
 * by the whole file, which feeds a section of the run report.
 */
#include "game/modes/TriggerPOI.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Material.h"
#include "game/modes/CarEnterTrigger.h"
#include "game/modes/POIScreen.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"

void TriggerPOI::Reflect(engine::TypeBuilder<TriggerPOI>& t) {
    t.Field("_animationType", &TriggerPOI::_animationType)
        .Field("carEnters", &TriggerPOI::carEnters)
        .Field("accaptableAngle", &TriggerPOI::accaptableAngle)
        .Field("WaitDuration", &TriggerPOI::WaitDuration)
        .Field("WaitSpeed", &TriggerPOI::WaitSpeed)
        .Field("_indicatorTr", &TriggerPOI::_indicatorTr)
        .Field("_poiIncrease", &TriggerPOI::_poiIncrease)
        .Field("_poiDecrease", &TriggerPOI::_poiDecrease)
        .Field("onCollected", &TriggerPOI::onCollected)
        .Method("EnablePoint", &TriggerPOI::EnablePoint)
        .Method("DisablePoint", static_cast<void (TriggerPOI::*)()>(&TriggerPOI::DisablePoint));
}

namespace {

// Holds -1 while no report section is registered. The first point to wake adds the section and the
// last one destroyed removes it, so the section lives as long as the list below has entries.
int reportSection = -1;
std::vector<engine::Ref<TriggerPOI>> points;

const engine::Color kIn(0.0f, 1.0f, 0.0f, 1.0f);
const engine::Color kOut(1.0f, 0.0f, 0.0f, 1.0f);

void FillReport(nlohmann::json& out) {
    out = nlohmann::json::array();
    for (const auto& ref : TriggerPOI::All()) {
        const TriggerPOI* p = ref.Get();
        if (!p) continue;
        out.push_back(
            {{"name", p->gameObject()->name},
             {"player_in", p->isPlayerInTrigger},
             {"progress", std::round(static_cast<double>(p->Progress()) * 1000.0) / 1000.0},
             {"done", p->IsDone()}});
    }
}

}  // namespace

// Destroyed points are dropped on each call. The result refers to the shared list itself, so don't
// create or destroy points while looping over it.
const std::vector<engine::Ref<TriggerPOI>>& TriggerPOI::All() {
    points.erase(std::remove_if(points.begin(), points.end(), [](const auto& r) { return !r; }),
                 points.end());
    return points;
}

void TriggerPOI::Awake() {
    All();
    points.emplace_back(this);
    if (reportSection < 0) reportSection = engine::RunReport::AddSection("modes.poi", FillReport);
}

void TriggerPOI::OnDestroy() {
    points.erase(std::remove_if(points.begin(), points.end(),
                                [this](const auto& r) { return !r || r.Get() == this; }),
                 points.end());
    if (points.empty() && reportSection >= 0) {
        engine::RunReport::RemoveSection(reportSection);
        reportSection = -1;
    }
}

void TriggerPOI::Start() {
    InitizalizeDeliveryPoint();
}

void TriggerPOI::InitizalizeDeliveryPoint() {
    // Each box is told which point it belongs to, so its entries and exits can be passed on to
    // UpdatePlayerEnter.
    for (const auto& trigger : carEnters)
        if (CarEnterTrigger* t = trigger.Get()) t->triggerPOI = this;
    if (_animationType != AnimationType::Indicator) return;
    engine::Transform* indicator = _indicatorTr.Get();
    if (!indicator) {
        engine::Log::Warning("TriggerPOI '{}': no indicator, the progress is not shown",
                             gameObject()->name);
        // Setting the flag here also silences the renderer warning in SetIndicatorMaterial, so a
        // point without an indicator warns once.
        warnedNoRenderer_ = true;
        return;
    }
    _indicatorMeshRenderer = indicator->GetComponentInChildren<engine::MeshRenderer>(true);
    // The scale set in the scene is the full size of the column. It must be saved before any fill,
    // because ProgressRoutine overwrites the height.
    const engine::Vec3 s = indicator->localScale();
    startX = s.x;
    startY = s.y;
    startZ = s.z;
    indicator->gameObject()->SetActive(false);
}

// Folding makes nose-in and tail-in equal: 170 degrees becomes 10 and passes a limit of 30, while
// 100 becomes 80 and fails. The limit itself is excluded, so a car at exactly 90 would fail a
// limit of 90 without the separate test.
bool TriggerPOI::AngleAccepted(float a) const {
    if (a > 90.0f) a = 180.0f - a;
    // Folded, the angle is at most 90: a limit of 90 or more takes every direction.
    return accaptableAngle >= 90 || a < static_cast<float>(accaptableAngle);
}

float TriggerPOI::Progress() const {
    if (done_) return 1.0f;
    if (!progress_.IsRunning() || WaitDuration <= 0.0f) return 0.0f;
    return engine::Mathf::Clamp01(waited_ / WaitDuration);
}

// A null material leaves the current one in place, and a missing renderer is reported only once
// per point.
void TriggerPOI::SetIndicatorMaterial(engine::Material* mat) {
    if (_animationType != AnimationType::Indicator) return;
    engine::MeshRenderer* mr = _indicatorMeshRenderer.Get();
    if (!mr) {
        if (!warnedNoRenderer_)
            engine::Log::Warning("TriggerPOI '{}': the indicator has no mesh renderer",
                                 gameObject()->name);
        warnedNoRenderer_ = true;
        return;
    }
    if (mat) mr->SetSharedMaterial(mat);
}

// The heading is read only when this runs, not every frame. Without a game controller or a player
// car the point counts as not parked in.
void TriggerPOI::UpdatePlayerEnter() {
    size_t in = 0;
    for (const auto& trigger : carEnters)
        if (trigger && trigger->IsPlayerInTrigger()) ++in;
    const Vexa::GameController* gc = Vexa::GameController::Instance.Get();
    const Vexa::CarController* car = gc ? gc->PlayerCar1() : nullptr;
    const bool lined = car && AngleAccepted(engine::Vec3::Angle(transform()->forward(),
                                                                car->transform()->forward()));
    // The empty test matters: with no boxes, 0 == 0 would count as parked in all of them.
    if (!carEnters.empty() && in == carEnters.size() && lined) {
        SetIndicatorMaterial(_poiIncrease.Get());
        // A routine that is still draining sees this flag on its next frame and fills again from
        // where it stands, so coming back in time does not restart the progress.
        isPlayerInTrigger = true;
        // Done once per parking: the car's colliders moving in the boxes start nothing new.
        if (!progress_.IsRunning() && !doneWhileIn_) {
            if (WaitDuration <= 0.0f) {
                // Nothing to wait for.
                Finish(true);
                return;
            }
            done_ = false;
            progress_ = StartCoroutine(ProgressRoutine());
        }
    } else {
        SetIndicatorMaterial(_poiDecrease.Get());
        isPlayerInTrigger = false;
        // Leaving allows a new fill on the next parking. A running routine is not stopped here; it
        // drains and finishes by itself.
        doneWhileIn_ = false;
    }
}

// With WaitDuration 3 and WaitSpeed 1, filling takes 3 seconds. Draining removes WaitDuration per
// second, so a half-full 1.5 is gone in 0.5 seconds, and a full bar needs 1 / WaitSpeed seconds
// whatever WaitDuration is.
engine::Routine TriggerPOI::ProgressRoutine() {
    waited_ = 0.0f;
    engine::Transform* indicator = _indicatorTr.Get();
    if (_animationType == AnimationType::UI) POIScreen::ReportProgress(0.0f);
    if (_animationType == AnimationType::Indicator && indicator) {
        indicator->gameObject()->SetActive(true);
        indicator->SetLocalScale({startX, 0.0f, startZ});
    }
    for (;;) {
        // Waiting before the first step means Finish cannot clear progress_ before the caller has
        // stored the new handle in it.
        co_await engine::NextFrame{};
        const float d = engine::Time::deltaTime() * WaitSpeed;
        if (isPlayerInTrigger)
            waited_ += d;
        else
            waited_ -= d * WaitDuration;
        const float progress = waited_ / WaitDuration;
        if (_animationType == AnimationType::UI)
            POIScreen::ReportProgress(progress, isPlayerInTrigger ? kIn : kOut);
        // The indicator is fetched again each frame because it may be destroyed during the wait.
        // The factor 1.05 brings the column to full height at about 95% progress, and the clamp
        // holds it there.
        if (_animationType == AnimationType::Indicator && (indicator = _indicatorTr.Get()))
            indicator->SetLocalScale(
                {startX, engine::Mathf::Clamp01(progress * 1.05f) * startY, startZ});
        if (waited_ >= WaitDuration) {
            Finish(true);
            co_return;
        }
        if (waited_ < 0.0f) {
            Finish(false);
            co_return;
        }
    }
}

// All state is settled before onCollected is raised, so its listeners already see IsDone() true
// and IsFilling() false. Clearing the handle is also what lets a later parking start a new fill.
void TriggerPOI::Finish(bool done) {
    engine::Log::Info(done ? "Done" : "Player left");
    if (_animationType == AnimationType::UI)
        POIScreen::CloseScreen();
    else if (engine::Transform* indicator = _indicatorTr.Get())
        indicator->gameObject()->SetActive(false);
    progress_ = {};
    done_ = done;
    doneWhileIn_ = done && isPlayerInTrigger;
    if (done) onCollected.Invoke();
}

void TriggerPOI::EnablePoint() {
    gameObject()->SetActive(true);
}

void TriggerPOI::DisablePoint(engine::Material* mat) {
    SetIndicatorMaterial(mat);
    DisablePoint();
}

// A repeated call cancels the pending deactivation and starts the one-second delay again, so only
// one is ever waiting.
void TriggerPOI::DisablePoint() {
    if (deactivation_.IsRunning()) StopCoroutine(deactivation_);
    deactivation_ = StartCoroutine(Deactivation());
}

engine::Routine TriggerPOI::Deactivation() {
    co_await engine::WaitForSeconds{1.0f};
    deactivation_ = {};
    gameObject()->SetActive(false);
}

ENGINE_REGISTER(TriggerPOI)
