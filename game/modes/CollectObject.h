#pragma once
// CollectObject: one pickup of the collector mode, a trigger volume the player's car drives
// through. A pickup put back while the car is still inside it waits for the car to leave
// before it can be collected again, so finishing a run does not start the next one at once.
#include <cstdint>

#include "engine/core/GameObject.h"

class CollectObject : public engine::Behaviour {
    ENGINE_TYPE(CollectObject, engine::Behaviour)

    bool canBeUsed = true;

    // Shows the pickup and makes it usable. With `holdIfCarInside`, a car found inside it in
    // the next few physics steps does not collect it until it has left.
    void Activate(bool holdIfCarInside = false);
    void Deactivate();
    // Collects the pickup when it can be used.
    void PlayerEnter();

    // From the collecting car's trigger reports, one per collider of the car.
    void CarEnter();
    void CarExit();
    bool Holding() const { return holding_; }

private:
    int carInside_ = 0;
    bool holdWindow_ = false;
    bool holding_ = false;
    uint64_t activatedStep_ = 0;
};
