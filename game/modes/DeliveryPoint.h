#pragma once
// DeliveryPoint: a parking spot of the delivery mode: one or more trigger boxes the car must
// be inside at once, lined up with the spot either way round, and a marker mesh whose
// material tells the state.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine
class CarEnterTrigger;

class DeliveryPoint : public engine::Behaviour {
    ENGINE_TYPE(DeliveryPoint, engine::Behaviour)

    std::vector<engine::Ref<CarEnterTrigger>> carEnters;
    engine::Ref<engine::MeshRenderer> MR;
    int accaptableAngle = 20;  // degrees

    void InitizalizeDeliveryPoint();
    // Re-checks the parking (on each trigger entry and exit).
    void UpdatePlayerEnter();
    void EnablePoint();
    void DisablePoint(engine::Material* mat);
    void DisablePoint();

    // The angle the parking check uses: 0..90 degrees, a car facing either way counts.
    static float ParkingAngle(float degreesBetweenForwards);
    void SetMarker(engine::Material* mat);

private:
    engine::Routine Deactivate();
    engine::RoutineHandle deactivation_;
};
