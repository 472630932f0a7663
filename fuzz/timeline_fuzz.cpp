// Parses arbitrary bytes as an input timeline (--input FILE).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/InputTimeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs once per process, so the log echo is switched off on the first
    // input only.
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    engine::InputTimeline timeline;
    std::string error;
    engine::InputTimeline::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                 timeline, error, "fuzz");
    // Parse's result is ignored on purpose: the queries must also cope with whatever a failed
    // parse leaves behind.
    timeline.HasTouch();
    timeline.HasAcceleration();
    return 0;
}
