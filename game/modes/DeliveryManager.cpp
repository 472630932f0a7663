/*
 * Drives a round of deliveries from the draw to the done panel. InitializeDeliveryFor resets the
 * state, draws deliverySequence and shows its first point. Points then report their parking checks
 * through DeliveryPointEnter and DeliveryPointExit, which switch between two coroutines: Parking
 * fills the bar and advances currentDeliveryID, CarLeft shows the broken attempt for a moment and
 * hides the bar. The handles parking_ and carLeft_ decide whether a coroutine may start, so they
 * are emptied when theirs stops or ends. Reports from points other than the current one are
 * ignored.
 */
#include "game/modes/DeliveryManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/data/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "game/ExecutionOrder.h"
#include "game/modes/DeliveryPoint.h"
#include "game/modes/DirectionArrow.h"
#include "game/modes/PlayerCarDeliverySetup.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"

void DeliveryManager::Reflect(engine::TypeBuilder<DeliveryManager>& t) {
    t.ExecutionOrder(Vexa::order::kModeManager);
    t.Field("AwatingMat", &DeliveryManager::AwatingMat)
        .Field("ProcessingMat", &DeliveryManager::ProcessingMat)
        .Field("GoodMat", &DeliveryManager::GoodMat)
        .Field("OutMat", &DeliveryManager::OutMat)
        .Field("badColor", &DeliveryManager::badColor)
        .Field("goodColor", &DeliveryManager::goodColor)
        .Field("deliveryProgressContainer", &DeliveryManager::deliveryProgressContainer)
        .Field("fillImage", &DeliveryManager::fillImage)
        .Field("deliveryDoneContainer", &DeliveryManager::deliveryDoneContainer)
        .Field("deliveryHUDContainer", &DeliveryManager::deliveryHUDContainer)
        .Field("stepT", &DeliveryManager::stepT)
        .Field("stayInTriggerTime", &DeliveryManager::stayInTriggerTime)
        .Field("sequenceLength", &DeliveryManager::sequenceLength);
}

namespace {
int reportSection = -1;
}

void DeliveryManager::Awake() {
    // Under KeepFirst a refused manager leaves here, before it can replace the report section of
    // the one in charge.
    if (!Instance.Claim(this)) return;
    if (reportSection >= 0) engine::RunReport::RemoveSection(reportSection);
    reportSection = engine::RunReport::AddSection("modes.delivery", [](nlohmann::json& out) {
        const DeliveryManager* m = Instance.Get();
        if (!m) {
            out = nullptr;
            return;
        }
        out["state"] = m->State();
        out["done"] = m->Done();
        out["total"] = static_cast<int>(m->deliverySequence.size());
        out["time"] = std::round(m->SecondsSinceStart() * 100.0f) / 100.0f;
    });
}

void DeliveryManager::OnDestroy() {
    Instance.Release(this);
}

// The object is activated before its view shows, while hiding is left to the view alone. A null
// view is ignored, so containers are optional.
void DeliveryManager::Show(engine::UIView* view, bool show) {
    if (!view) return;
    if (show) {
        view->gameObject()->SetActive(true);
        view->Show();
    } else {
        view->Hide();
    }
}

void DeliveryManager::InitializeDelivery() {
    const auto* gc = Vexa::GameController::Instance.Get();
    InitializeDeliveryFor(gc ? gc->PlayerCar1() : nullptr);
}

void DeliveryManager::InitializeDeliveryFor(Vexa::CarController* car) {
    // A re-initialisation starts over: nothing running, nothing left of the old sequence.
    if (parking_) StopCoroutine(parking_);
    // Both coroutines stop before the sequence is cleared; a Parking left running would go on to
    // complete a point of the new one. The handles are emptied because the enter and exit reports
    // start a coroutine only when they find none.
    if (carLeft_) StopCoroutine(carLeft_);
    parking_ = carLeft_ = {};
    deliverySequence.clear();
    currentDeliveryID = 0;
    deliveryFinished = false;
    initialized_ = true;
    startTime_ = engine::Time::time();
    Show(deliveryProgressContainer.Get(), false);
    Show(deliveryDoneContainer.Get(), false);

    // The set-up goes with the player: off the previous car, onto the current one.
    if (Vexa::CarController* old = setupCar_.Get(); old && old != car)
        if (auto* setup = old->GetComponent<PlayerCarDeliverySetup>())
            engine::Object::Destroy(setup);
    setupCar_ = car;
    if (car && !car->GetComponent<PlayerCarDeliverySetup>())
        car->gameObject()->AddComponent<PlayerCarDeliverySetup>();

    deliveryPoints.clear();
    for (DeliveryPoint* p : engine::FindObjectsOfType<DeliveryPoint>(true)) {
        deliveryPoints.emplace_back(p);
        p->InitizalizeDeliveryPoint();
        p->gameObject()->SetActive(false);
    }
    noPoints_ = deliveryPoints.empty();
    if (noPoints_) {
        engine::Log::Info("DeliveryManager: no delivery points in the scene");
        Show(deliveryHUDContainer.Get(), false);
        if (DirectionArrow* arrow = DirectionArrow::Instance.Get()) arrow->DisableArrow();
        return;
    }
    // Drawing from a copy without putting back keeps the points distinct. With 5 points and a
    // length of 2 the sequence holds two different ones; with a single point it holds just that
    // one.
    std::vector<engine::Ref<DeliveryPoint>> pool = deliveryPoints;
    for (int i = 0; i < sequenceLength && !pool.empty(); ++i) {
        const int k = engine::Random::Range(0, static_cast<int>(pool.size()));
        deliverySequence.push_back(pool[k]);
        pool.erase(pool.begin() + k);
    }
    SetNextDeliveryPoint(deliverySequence.front().Get());
    Show(deliveryHUDContainer.Get(), true);
}

// After the last delivery the index equals the sequence length, so this gives null, as it does for
// an empty sequence.
DeliveryPoint* DeliveryManager::CurrentPoint() const {
    if (currentDeliveryID < 0 || currentDeliveryID >= static_cast<int>(deliverySequence.size()))
        return nullptr;
    return deliverySequence[currentDeliveryID].Get();
}

// The counter shows deliveries completed, so the first of two points reads 0/2. It is updated even
// when the point is null.
void DeliveryManager::SetNextDeliveryPoint(DeliveryPoint* point) {
    if (stepT)
        stepT->text =
            std::to_string(currentDeliveryID) + "/" + std::to_string(deliverySequence.size());
    if (!point) return;
    point->EnablePoint();
    if (DirectionArrow* arrow = DirectionArrow::Instance.Get()) {
        arrow->EnableArrow();
        arrow->SetTarget(point->transform());
    }
}

// Repeated reports while parked do not restart the bar, since a running Parking is kept. A pending
// CarLeft is stopped first, or its delayed hide would take the bar away during the new attempt.
void DeliveryManager::DeliveryPointEnter(DeliveryPoint* point) {
    if (deliveryFinished || !point || point != CurrentPoint()) return;
    if (carLeft_) StopCoroutine(carLeft_);
    carLeft_ = {};
    if (!parking_) parking_ = StartCoroutine(Parking());
}

// Comes with failed checks too, even before any parking began. Progress is lost: the next Parking
// measures from its own start.
void DeliveryManager::DeliveryPointExit(DeliveryPoint* point) {
    if (deliveryFinished || !point || point != CurrentPoint()) return;
    if (parking_) StopCoroutine(parking_);
    parking_ = {};
    if (!carLeft_) carLeft_ = StartCoroutine(CarLeft());
}

engine::Routine DeliveryManager::Parking() {
    const float start = engine::Time::time();
    float progress = 0.0f;
    Show(deliveryProgressContainer.Get(), true);
    while (progress < 1.0f) {
        // With the default 3 seconds, 1.5 seconds give 0.5: half a bar, in a colour midway between
        // the two.
        progress = engine::Mathf::Clamp01((engine::Time::time() - start) / stayInTriggerTime);
        if (engine::Image* bar = fillImage.Get()) {
            bar->color = badColor + (goodColor - badColor) * progress;
            bar->fillAmount = progress;
        }
        co_await engine::NextFrame{};
    }
    Show(deliveryProgressContainer.Get(), false);
    // The finished point must be marked before currentDeliveryID moves on, because CurrentPoint
    // reads that index.
    if (DeliveryPoint* point = CurrentPoint()) point->DisablePoint(GoodMat.Get());
    // In a sequence of two, index 0 gives 1 >= 2, which is false, so the next point follows; index
    // 1 gives 2 >= 2 and ends the round at 2/2.
    if (currentDeliveryID + 1 >= static_cast<int>(deliverySequence.size())) {
        if (DirectionArrow* arrow = DirectionArrow::Instance.Get()) arrow->DisableArrow();
        Show(deliveryHUDContainer.Get(), false);
        Show(deliveryDoneContainer.Get(), true);
        ++currentDeliveryID;
        if (stepT)
            stepT->text =
                std::to_string(currentDeliveryID) + "/" + std::to_string(deliverySequence.size());
        deliveryFinished = true;
        finishTime_ = engine::Time::time();
    } else {
        ++currentDeliveryID;
        SetNextDeliveryPoint(CurrentPoint());
    }
    // DeliveryPointEnter tests this handle, so it must be empty before the next point can start a
    // Parking.
    parking_ = {};
}

engine::Routine DeliveryManager::CarLeft() {
    if (engine::Image* bar = fillImage.Get()) {
        // A fill of 0.1 is raised to 0.25 so that even a short try shows in the bad colour; 0.6
        // stays as it is.
        if (bar->fillAmount < 0.25f) bar->fillAmount = 0.25f;
        bar->color = badColor;
    }
    co_await engine::WaitForSeconds{1.0f};
    Show(deliveryProgressContainer.Get(), false);
    carLeft_ = {};
}

// The second in which CarLeft still shows a broken attempt counts as driving.
const char* DeliveryManager::State() const {
    if (!initialized_) return "idle";
    if (noPoints_) return "none";
    if (deliveryFinished) return "done";
    return parking_.IsRunning() ? "parking" : "driving";
}

int DeliveryManager::Done() const {
    return deliveryFinished ? static_cast<int>(deliverySequence.size()) : currentDeliveryID;
}

float DeliveryManager::SecondsSinceStart() const {
    if (!initialized_) return 0.0f;
    // Finishing freezes the clock at finishTime_; a new initialisation starts it from 0 again.
    return (deliveryFinished ? finishTime_ : engine::Time::time()) - startTime_;
}

// wasVisible holds a single state, so each hide needs its ShowUI before the next one.
void DeliveryManager::HideUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    wasVisible = canvas->enabled();
    canvas->SetEnabled(false);
}

void DeliveryManager::ShowUI() {
    auto* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    canvas->SetEnabled(wasVisible);
}

ENGINE_REGISTER(DeliveryManager)
