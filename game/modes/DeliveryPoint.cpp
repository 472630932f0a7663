/*
 * Decides whether the player's car stands properly in one spot and tells the manager.
 * InitizalizeDeliveryPoint ties the triggers to this point and resets their counts; after that
 * UpdatePlayerEnter weighs triggers and angle, sets the marker and reports an enter or an exit.
 * Completion comes back through DisablePoint, which hides the spot after a delay.
 */
#include "game/modes/DeliveryPoint.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Material.h"
#include "game/modes/CarEnterTrigger.h"
#include "game/modes/DeliveryManager.h"
#include "game/vehicle/CarController.h"

void DeliveryPoint::Reflect(engine::TypeBuilder<DeliveryPoint>& t) {
    t.Field("carEnters", &DeliveryPoint::carEnters)
        .Field("MR", &DeliveryPoint::MR)
        .Field("accaptableAngle", &DeliveryPoint::accaptableAngle);
}

void DeliveryPoint::InitizalizeDeliveryPoint() {
    for (const auto& trigger : carEnters)
        if (CarEnterTrigger* t = trigger.Get()) {
            t->SetupDeliveryTrigger(this);
            t->ResetCount();
        }
    if (DeliveryManager* m = DeliveryManager::Instance.Get()) SetMarker(m->AwatingMat.Get());
}

// Cars parked backwards fold onto the same scale: 170 degrees becomes 10, while 30 and 90 stay as
// they are.
float DeliveryPoint::ParkingAngle(float a) {
    return a > 90.0f ? 180.0f - a : a;
}

void DeliveryPoint::SetMarker(engine::Material* mat) {
    if (MR && mat) MR->SetSharedMaterial(mat);
}

void DeliveryPoint::UpdatePlayerEnter() {
    DeliveryManager* manager = DeliveryManager::Instance.Get();
    if (!manager) return;
    size_t in = 0;
    for (const auto& trigger : carEnters)
        if (trigger && trigger->IsPlayerInTrigger()) ++in;
    const Vexa::CarController* car = manager->PlayerCar();
    // Stays at 180 without a car, which fails the default limit of 20. The test is strict: 165
    // folds to 15 and passes, 160 folds to 20 and does not.
    float a = 180.0f;
    if (car)
        a = ParkingAngle(engine::Vec3::Angle(transform()->forward(), car->transform()->forward()));
    if (!carEnters.empty() && in == carEnters.size() && a < static_cast<float>(accaptableAngle)) {
        SetMarker(manager->ProcessingMat.Get());
        manager->DeliveryPointEnter(this);
    } else {
        SetMarker(manager->OutMat.Get());
        manager->DeliveryPointExit(this);
    }
}

void DeliveryPoint::EnablePoint() {
    gameObject()->SetActive(true);
}

void DeliveryPoint::DisablePoint(engine::Material* mat) {
    SetMarker(mat);
    DisablePoint();
}

void DeliveryPoint::DisablePoint() {
    // A second call restarts the one-second wait, during which the last marker stays visible, so
    // two waits never overlap.
    if (deactivation_) StopCoroutine(deactivation_);
    deactivation_ = StartCoroutine(Deactivate());
}

engine::Routine DeliveryPoint::Deactivate() {
    co_await engine::WaitForSeconds{1.0f};
    deactivation_ = {};
    gameObject()->SetActive(false);
}

ENGINE_REGISTER(DeliveryPoint)
