/*
 * One coroutine, Watch, checks the player's body against the box, runs the countdown and calls
 * Respawn. InitializeFor chooses the body and restarts that coroutine, and outside_ tells whether
 * a countdown is on. Label changes are logged with their time for the run report. The zones share
 * one list and one report section, added with the first zone and removed with the last.
 */
#include "game/modes/PlayZoneManager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/ExecutionOrder.h"
#include "game/damage/BreakScreenAds.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"

void PlayZoneManager::Reflect(engine::TypeBuilder<PlayZoneManager>& t) {
    t.ExecutionOrder(Vexa::order::kModeManager);
    t.Field("_mainContainer", &PlayZoneManager::_mainContainer)
        .Field("_resetToTransfromPos", &PlayZoneManager::_resetToTransfromPos)
        .Field("_timeLeftT", &PlayZoneManager::_timeLeftT)
        .Field("maxX", &PlayZoneManager::maxX)
        .Field("minX", &PlayZoneManager::minX)
        .Field("maxY", &PlayZoneManager::maxY)
        .Field("minY", &PlayZoneManager::minY)
        .Field("maxZ", &PlayZoneManager::maxZ)
        .Field("minZ", &PlayZoneManager::minZ)
        .Field("leftPlayAreaTime", &PlayZoneManager::leftPlayAreaTime)
        .Field("AllowedTimeOutOfPlayArea", &PlayZoneManager::AllowedTimeOutOfPlayArea);
}

namespace {

int reportSection = -1;
std::vector<engine::Ref<PlayZoneManager>> zones;

double Round2(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

void FillReport(nlohmann::json& out) {
    out = nlohmann::json::array();
    for (const auto& ref : zones) {
        const PlayZoneManager* z = ref.Get();
        if (!z) continue;
        nlohmann::json labels = nlohmann::json::array();
        for (const auto& l : z->Labels()) labels.push_back({{"t", Round2(l.t)}, {"text", l.text}});
        out.push_back({{"name", z->gameObject()->name},
                       {"inside", z->PlayerInside()},
                       {"respawns", z->Respawns()},
                       {"labels", std::move(labels)}});
    }
}

}  // namespace

const std::vector<engine::Ref<PlayZoneManager>>& PlayZoneManager::All() {
    // Drops references to destroyed zones first. The caller gets the shared list itself, which
    // changes when a zone wakes or is destroyed, so it should not be held across such changes.
    zones.erase(std::remove_if(zones.begin(), zones.end(), [](const auto& r) { return !r; }),
                zones.end());
    return zones;
}

void PlayZoneManager::Awake() {
    Instance.Claim(this);
    createdAt_ = engine::Time::time();
    // Called only for its clean-up of dead entries before this zone is added.
    All();
    zones.emplace_back(this);
    if (reportSection < 0)
        reportSection = engine::RunReport::AddSection("modes.play_zones", FillReport);
}

void PlayZoneManager::OnDestroy() {
    Instance.Release(this);
    // The zone matches itself by address, since its own reference may still resolve at this point.
    zones.erase(std::remove_if(zones.begin(), zones.end(),
                               [this](const auto& r) { return !r || r.Get() == this; }),
                zones.end());
    if (zones.empty() && reportSection >= 0) {
        engine::RunReport::RemoveSection(reportSection);
        reportSection = -1;
    }
}

bool PlayZoneManager::IsInside(const engine::Vec3& p) const {
    // The borders belong to the box: with maxX at 5000, x = 5000 is inside and 5001 is outside.
    return !(p.x > maxX || p.x < minX || p.y > maxY || p.y < minY || p.z > maxZ || p.z < minZ);
}

bool PlayZoneManager::PlayerInside() const {
    const engine::Rigidbody* rb = playerRB.Get();
    // No body reads as not inside, so the report shows false before a car is set.
    return rb && IsInside(rb->position());
}

void PlayZoneManager::InitializeMechanic() {
    const Vexa::GameController* gc = Vexa::GameController::Instance.Get();
    InitializeFor(gc ? gc->PlayerCar1() : nullptr);
}

void PlayZoneManager::InitializeFor(Vexa::CarController* car) {
    // A null car empties the reference, and the Watch started below then ends at its first check.
    playerRB = car ? car->GetComponent<engine::Rigidbody>() : nullptr;
    // Stopped before the label and panel are reset, so the old countdown cannot write to them
    // afterwards.
    if (routine_.IsRunning()) StopCoroutine(routine_);
    // A countdown of the car the player had ends with it; the new car is watched afresh.
    if (outside_) BackToWatching();
    routine_ = StartCoroutine(Watch());
}

void PlayZoneManager::SetLabel(const std::string& text) {
    if (engine::Text* t = _timeLeftT.Get()) t->text = text;
    // Logged even without a text widget, so the report still shows the countdown.
    labels_.push_back({engine::Time::time() - createdAt_, text});
}

void PlayZoneManager::BackToWatching() {
    outside_ = false;
    SetLabel("-");
    if (engine::UIView* view = _mainContainer.Get()) view->Hide();
}

engine::Routine PlayZoneManager::Watch() {
    for (;;) {
        // The body can vanish during a wait, so it is tested again after each one before its
        // position is read.
        if (!playerRB) co_return;
        if (IsInside(playerRB->position())) {
            co_await engine::WaitForSeconds{2.0f};
            continue;
        }
        if (engine::UIView* view = _mainContainer.Get()) {
            view->gameObject()->SetActive(true);
            view->Show();
        }
        outside_ = true;
        // The zero point of the countdown; the due times below are measured from it.
        leftPlayAreaTime = engine::Time::time();
        // One figure a second, each shown once: the figures follow a count, not the time
        // elapsed, so waits that run over by a frame neither skip nor repeat one.
        const int first = std::max(0, static_cast<int>(AllowedTimeOutOfPlayArea + 0.01f));
        bool respawn = false;
        // With 5 s allowed the figures run 5, 4, 3, 2, 1, 0, each for a second, and i = 6 ends the
        // loop with a respawn about 6 s after the exit was noticed.
        for (int i = 0;; ++i) {
            if (!playerRB) {
                BackToWatching();
                co_return;
            }
            if (i > first) {
                respawn = true;
                break;
            }
            if (IsInside(playerRB->position())) break;
            SetLabel(std::to_string(first - i));
            // Counted from the start and not from the last wake-up, so late frames do not add up:
            // with a start at 100 s the third figure (i = 2) is due to end at 103 s.
            const float due = leftPlayAreaTime + static_cast<float>(i + 1);
            // Also wakes early when the car returns or its body is gone; the checks at the top of
            // the loop then decide which it was.
            co_await engine::WaitUntil{[this, due] {
                return engine::Time::time() >= due || !playerRB || IsInside(playerRB->position());
            }};
        }
        // The car is moved before the panel closes, and the next pass checks its new position. If
        // it is still outside, a new countdown begins at once.
        if (respawn) Respawn();
        BackToWatching();
        if (respawn) breakads::PingPopAd();
    }
}

void PlayZoneManager::Respawn() {
    engine::Rigidbody* rb = playerRB.Get();
    const engine::Transform* point = _resetToTransfromPos.Get();
    if (!rb) return;
    if (!point) {
        // The flag limits this to one warning per zone, since a car left outside comes back here
        // after each countdown.
        if (!warnedNoRespawn_)
            engine::Log::Warning(
                "PlayZoneManager '{}': no respawn point, the car stays where it is",
                gameObject()->name);
        warnedNoRespawn_ = true;
        return;
    }
    // A random offset of up to 2 units on each horizontal axis; the height is that of the respawn
    // point.
    const float x = engine::Random::Range(-2.0f, 2.0f);
    const float z = engine::Random::Range(-2.0f, 2.0f);
    const engine::Vec3 p = point->position() + engine::Vec3(x, 0.0f, z);
    rb->WakeUp();
    // Transform and body are both set, so the two agree on the new place straight away.
    rb->transform()->SetPosition(p);
    rb->SetPosition(p);
    // Otherwise the car would go on from the respawn point with the speed and spin it left the
    // zone with.
    rb->SetVelocity(engine::Vec3());
    rb->SetAngularVelocity(engine::Vec3());
    ++respawns_;
}

void PlayZoneManager::HideUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    // Remembers the state for ShowUI, so a canvas that was already off stays off.
    wasVisible = canvas->enabled();
    canvas->SetEnabled(false);
}

void PlayZoneManager::ShowUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    canvas->SetEnabled(wasVisible);
}

ENGINE_REGISTER(PlayZoneManager)
