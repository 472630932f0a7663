/*
 * Runs a bus through a repeating open and shut cycle. Start takes the assigned BusControl or one
 * on the same object, raises the two repeating waits to a floor and starts the Timetable
 * coroutine, which reads them again each round. Without a bus no cycle starts.
 */
#include "game/world/BusStop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/world/BusControl.h"

namespace {
// A wait of no length would open and shut the doors in the same frame, over and over.
constexpr float kShortestWait = 0.5f;
}  // namespace

void BusStop::Reflect(engine::TypeBuilder<BusStop>& t) {
    t.Field("bus", &BusStop::bus)
        .Field("firstOpenSeconds", &BusStop::firstOpenSeconds)
        .Field("dwellSeconds", &BusStop::dwellSeconds)
        .Field("shutSeconds", &BusStop::shutSeconds);
}

void BusStop::Start() {
    if (!bus) bus = GetComponent<BusControl>();
    if (!bus) {
        engine::Log::Warning("BusStop '{}' has no bus", gameObject()->name);
        return;
    }
    if (dwellSeconds < kShortestWait || shutSeconds < kShortestWait) {
        engine::Log::Warning("BusStop '{}': waits under {} s are raised to it", gameObject()->name,
                             kShortestWait);
        dwellSeconds = std::max(dwellSeconds, kShortestWait);
        shutSeconds = std::max(shutSeconds, kShortestWait);
    }
    StartCoroutine(Timetable());
}

engine::Routine BusStop::Timetable() {
    // This wait runs once, and a negative value counts as 0.
    co_await engine::WaitForSeconds{std::max(firstOpenSeconds, 0.0f)};
    for (;;) {
        BusControl* control = bus.Get();
        // The bus is looked up again after each wait, since it may be gone by then; a missing bus
        // ends the timetable here.
        if (!control) co_return;
        control->Open(true);
        ++stops_;
        co_await engine::WaitForSeconds{dwellSeconds};
        if (BusControl* still = bus.Get()) still->Open(false);
        co_await engine::WaitForSeconds{shutSeconds};
    }
}

ENGINE_REGISTER(BusStop)
