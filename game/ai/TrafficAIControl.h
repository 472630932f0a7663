#pragma once
// TrafficAIControl: the driver of an ambient traffic car. The traffic facility works out where
// the car should steer and how fast it may go; this driver turns that into pedals and wheel
// with the rules every AI driver shares, and holds the car on the brake when it must stand.
#include "game/ai/BaseAIControl.h"

namespace engine {
class TrafficAgent;
}

namespace Vexa {

class TrafficAIControl : public BaseAIControl {
    ENGINE_TYPE(TrafficAIControl, Vexa::BaseAIControl)
public:
    const char* Kind() const override { return "traffic"; }

protected:
    void PhysicsStep() override;

private:
    engine::Ref<engine::TrafficAgent> agent_;
};

}  // namespace Vexa
