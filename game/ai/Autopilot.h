#pragma once
// Autopilot: a run started with --autopilot hands the player's car to the level's race AI on
// its path, so whole laps and races run without a hand-written timeline. The player's key
// actions (reset, camera, lights...) still work on top of it.
namespace Vexa {

class CarController;

namespace Autopilot {

void SetEnabled(bool enabled);
bool Enabled();
// Puts a race driver on `car` when the autopilot is on, the level has a path and the car has
// no route follower yet. Called when the player is bound to a car.
void TakeOver(CarController* car);

}  // namespace Autopilot
}  // namespace Vexa
