/*
 * Runs a police car's chase from the collision that starts it to the moment the target is lost.
 * StartChasing hands the car to the pursuit driver and starts two routines: ChaseWatch decides
 * when to give up, RecordTrack samples the path. Both the watch and an outside StopChasing finish
 * in EndChase, which stops the pursuit and the signals. Awake must have run first, since it finds
 * or adds the pursuit driver that StartChasing needs; it also enters the car in the shared list
 * the run report reads.
 */
#include "game/modes/PoliceCarLogic.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/PursuitAIControl.h"
#include "game/modes/PoliceReport.h"
#include "game/modes/PoliceSignals.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"

void PoliceCarLogic::Reflect(engine::TypeBuilder<PoliceCarLogic>& t) {
    t.Field("DisableLogic", &PoliceCarLogic::DisableLogic)
        .Field("_fireAlarmAtStart", &PoliceCarLogic::_fireAlarmAtStart)
        .Field("onlyChasePlayer", &PoliceCarLogic::onlyChasePlayer)
        .Field("aiConfig", &PoliceCarLogic::aiConfig)
        .Field("MaxSearchDepth", &PoliceCarLogic::MaxSearchDepth)
        .Field("StopChaseDistance", &PoliceCarLogic::StopChaseDistance)
        .Field("TimeToRetriveTarget", &PoliceCarLogic::TimeToRetriveTarget);
}

std::vector<engine::Ref<PoliceCarLogic>>& PoliceCarLogic::All() {
    static std::vector<engine::Ref<PoliceCarLogic>> all;
    return all;
}

void PoliceCarLogic::Awake() {
    auto& all = All();
    // References to cars that are gone are dropped on each new arrival.
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& p) { return !p; }), all.end());
    all.emplace_back(this);
    PoliceReport::Register();

    auto* pursuit = GetComponent<Vexa::PursuitAIControl>();
    if (!pursuit) pursuit = gameObject()->AddComponent<Vexa::PursuitAIControl>();
    pursuit->AIConfigAsset = aiConfig;
    // The driver waits switched off until StartChasing gives it a target.
    pursuit->SetEnabled(false);
    pursuitAIControl = pursuit;
    policeSignals = GetComponentInChildren<PoliceSignals>(true);
    if (!policeSignals)
        engine::Log::Warning("No PoliceSingals on police car ({})", gameObject()->name);
}

void PoliceCarLogic::Start() {
    // Works even if the signals' own Start comes later, because they remember the request.
    if (_fireAlarmAtStart && policeSignals) policeSignals->StartSpecialSignals();
}

void PoliceCarLogic::OnDestroy() {
    auto& all = All();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const auto& p) { return !p || p.Get() == this; }),
              all.end());
}

void PoliceCarLogic::OnCollisionEnter(const engine::Collision& collision) {
    if (DisableLogic || IsInChase || MaxSearchDepth < 1) return;
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    auto* car = other->GetComponentInParent<Vexa::CarController>(true);
    // Contact with a body that belongs to this same car starts nothing.
    if (!car || car->gameObject() == gameObject()) return;
    const auto* gc = Vexa::GameController::Instance.Get();
    // Without a game controller nobody counts as the player, so onlyChasePlayer then blocks every
    // chase from a collision.
    const bool isPlayer = gc && gc->PlayerCar1() == car;
    if (isPlayer || !onlyChasePlayer) StartChasing(car);
}

void PoliceCarLogic::StartChasing(Vexa::CarController* target) {
    Vexa::PursuitAIControl* pursuit = pursuitAIControl.Get();
    // Checked before any state changes, so a refused target leaves a running chase as it was.
    if (!pursuit || !target || !target->RB()) return;
    IsInChase = true;
    ++chasesStarted_;
    pursuit->TargetRB = target->RB();
    pursuit->SetEnabled(true);
    // The player may have driven this car since its last chase: give the car back to the
    // pursuit driver.
    pursuit->StartUpOnce();
    if (auto* own = GetComponent<Vexa::CarController>()) own->SetCarControl(pursuit);
    if (policeSignals) policeSignals->StartSpecialSignals();
    // A call during a chase switches the target: the old watch is stopped first so that two never
    // run for one car.
    if (chaseWatch_) StopCoroutine(chaseWatch_);
    chaseWatch_ = StartCoroutine(ChaseWatch());
    chaseStart_ = engine::Time::time();
    chaseEnd_ = -1.0f;
    if (trackRecorder_) StopCoroutine(trackRecorder_);
    trackRecorder_ = StartCoroutine(RecordTrack());
}

void PoliceCarLogic::StopChasing() {
    if (chaseWatch_) StopCoroutine(chaseWatch_);
    chaseWatch_ = {};
    EndChase();
}

void PoliceCarLogic::EndChase() {
    if (trackRecorder_) StopCoroutine(trackRecorder_);
    trackRecorder_ = {};
    // Stamped only when a chase was on, so a second stop keeps the first end time.
    if (IsInChase) chaseEnd_ = engine::Time::time();
    IsInChase = false;
    if (pursuitAIControl) pursuitAIControl->StopPursuit();
    if (policeSignals) policeSignals->StopSpecialSignals();
}

engine::Routine PoliceCarLogic::RecordTrack() {
    // An hour of chasing at most; the oldest half goes first.
    constexpr size_t kMaxPoints = 3600;
    for (;;) {
        // At 3600 points the first 1800 go, so the shift is paid once per 1800 samples and not
        // every second.
        if (track_.size() >= kMaxPoints)
            track_.erase(track_.begin(), track_.begin() + kMaxPoints / 2);
        const engine::Vec3 p = transform()->position();
        track_.push_back({engine::Time::time(), p.x, p.z, TargetDistance()});
        co_await engine::WaitForSeconds{1.0f};
    }
}

engine::Rigidbody* PoliceCarLogic::Target() const {
    return pursuitAIControl ? pursuitAIControl->TargetRB.Get() : nullptr;
}

float PoliceCarLogic::TargetDistance() const {
    const engine::Rigidbody* target = Target();
    // Straight-line distance, height included. 0 also stands for no target, so ChaseWatch asks
    // Target() first.
    return target ? (target->position() - transform()->position()).Magnitude() : 0.0f;
}

bool PoliceCarLogic::SeesTarget() const {
    return pursuitAIControl && pursuitAIControl->InPursuit && Target();
}

engine::Routine PoliceCarLogic::ChaseWatch() {
    for (;;) {
        if (!Target()) break;
        if (TargetDistance() > StopChaseDistance) {
            // With the defaults, a target 250 m away gets 5 s to come back within 200 m; if it
            // does, the chase goes on, otherwise it ends.
            co_await engine::WaitForSeconds{TimeToRetriveTarget};
            if (!Target() || TargetDistance() > StopChaseDistance) break;
        }
        co_await engine::WaitForSeconds{2.5f};
    }
    // Clear our own handle first: stopping the routine that is running would end it here.
    chaseWatch_ = {};
    EndChase();
}

ENGINE_REGISTER(PoliceCarLogic)
