#pragma once
// What the car launchers (cannon, catapult) share: their phases for the run report, the list of
// cars a launch takes, and the rule for launch and reload times a designer set too short.
#include <vector>

#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

enum class LauncherState { Idle, Counting, Launching, Returning };
ENGINE_ENUM_NAMES(LauncherState, "idle", "counting", "launching", "returning")

namespace Launchers {

constexpr float kMinDuration = 0.05f;  // shortest stroke or reload a designer gets

// Adds `car` unless it is listed already.
void AddCarOnce(std::vector<engine::Ref<engine::Rigidbody>>& cars, engine::Rigidbody* car);
// A stroke or reload of no length would push at an infinite speed (or never end): both are
// raised to the shortest, with a warning naming the launcher.
void ClampTimes(const char* kind, const std::string& name, float& launchDuration, float& reload);

}  // namespace Launchers
