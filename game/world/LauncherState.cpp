/*
 * Helpers that work directly on the caller's car list and times, and keep no state of their own.
 */
#include "game/world/LauncherState.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

namespace Launchers {

void AddCarOnce(std::vector<engine::Ref<engine::Rigidbody>>& cars, engine::Rigidbody* car) {
    if (!car) return;
    // A linear search by pointer; the order in which cars were added is kept.
    if (std::none_of(cars.begin(), cars.end(),
                     [&](const engine::Ref<engine::Rigidbody>& r) { return r.Get() == car; }))
        cars.emplace_back(car);
}

void ClampTimes(const char* kind, const std::string& name, float& launchDuration, float& reload) {
    if (launchDuration >= kMinDuration && reload >= kMinDuration) return;
    // Logged before the clamp so the warning shows the values as set. A launch of 0.02 s with a
    // reload of 2 s becomes 0.05 s and 2 s.
    engine::Log::Warning("{} '{}': launch {} s, reload {} s are too short; {} s used", kind, name,
                         launchDuration, reload, kMinDuration);
    launchDuration = std::max(launchDuration, kMinDuration);
    reload = std::max(reload, kMinDuration);
}

}  // namespace Launchers
