#pragma once
// DeliveryManager: the delivery mode. Each initialisation (whenever the player gets a car)
// draws a fresh random sequence of the scene's delivery points; the player parks in each in
// turn for a few seconds while a bar fills, then the next is shown, and after the last the
// done panel. A floating arrow points at the current point.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Image;
class Material;
class Text;
class UIView;
}  // namespace engine
namespace Vexa {
class CarController;
}
class DeliveryPoint;

class DeliveryManager : public engine::Behaviour {
    ENGINE_TYPE(DeliveryManager, engine::Behaviour)

    static inline Vexa::SceneInstance<DeliveryManager, Vexa::InstanceRule::KeepFirst> Instance;

    engine::Ref<engine::Material> AwatingMat, ProcessingMat, GoodMat, OutMat;
    std::vector<engine::Ref<DeliveryPoint>> deliveryPoints;
    std::vector<engine::Ref<DeliveryPoint>> deliverySequence;
    engine::Color badColor = engine::Color(0.9f, 0.2f, 0.15f, 1.0f);
    engine::Color goodColor = engine::Color(0.2f, 0.85f, 0.3f, 1.0f);
    engine::Ref<engine::UIView> deliveryProgressContainer;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::UIView> deliveryDoneContainer;
    engine::Ref<engine::UIView> deliveryHUDContainer;
    engine::Ref<engine::Text> stepT;
    int currentDeliveryID = 0;
    bool deliveryFinished = false;
    float stayInTriggerTime = 3.0f;
    int sequenceLength = 2;

    // Starts the mechanic afresh for the current player car: a new sequence, the set-up
    // moved from the previous player car to this one. Without points nothing shows.
    void InitializeDelivery();
    // The same for a given car (the game controller's player car is the usual one).
    void InitializeDeliveryFor(Vexa::CarController* car);
    // The car the mechanic serves (set up by the last initialisation).
    Vexa::CarController* PlayerCar() const { return setupCar_.Get(); }
    void SetNextDeliveryPoint(DeliveryPoint* deliveryPoint);
    void DeliveryPointEnter(DeliveryPoint* deliveryPoint);
    void DeliveryPointExit(DeliveryPoint* deliveryPoint);
    void HideUI();
    void ShowUI();

    DeliveryPoint* CurrentPoint() const;
    bool IsParking() const { return parking_.IsRunning(); }
    // For the run report: "idle", "none" (no points), "driving", "parking" or "done".
    const char* State() const;
    int Done() const;
    float SecondsSinceStart() const;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Parking();
    engine::Routine CarLeft();
    void Show(engine::UIView* view, bool show);
    engine::RoutineHandle parking_, carLeft_;
    engine::Ref<Vexa::CarController> setupCar_;
    bool initialized_ = false;
    bool noPoints_ = false;
    float startTime_ = 0.0f;
    float finishTime_ = 0.0f;
    bool wasVisible = false;
};
