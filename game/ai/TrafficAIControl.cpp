/*
 * Each physics step reads a target point and a speed from the car's TrafficAgent and sets wheel,
 * pedals and hand brake; without an agent the car is held still.
 */
#include "game/ai/TrafficAIControl.h"

#include "engine/core/Reflect.h"
#include "engine/platform/AmbientTraffic.h"
#include "game/vehicle/CarController.h"

namespace Vexa {

void TrafficAIControl::Reflect(engine::TypeBuilder<TrafficAIControl>&) {}

void TrafficAIControl::PhysicsStep() {
    // Tried again each step while empty, so an agent added later is still picked up.
    if (!agent_) agent_ = GetComponent<engine::TrafficAgent>();
    const engine::TrafficAgent* agent = agent_.Get();
    if (!agent) {
        OutputsToRest();
        handBrake_ = true;
        return;
    }
    const float wanted = agent->WantedSpeed();
    SteerTowards(agent->TargetPoint());
    if (wanted < 0.2f) {
        // Standing: on the brake, never creeping into the car ahead or over the line.
        SetVertical(Car()->CurrentSpeed() > 0.3f ? -1.0f : 0.0f);
        handBrake_ = true;
        return;
    }
    handBrake_ = false;
    SpeedControl(wanted);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::TrafficAIControl)
