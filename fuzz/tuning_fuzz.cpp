// Reads arbitrary bytes as a stored tuning string. The read must never crash or overflow, must
// keep every step in its slider range, and what it read must write and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/garage/TuningString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TuningString::Parsed p = TuningString::Parse(text);
    if (p.wheelFieldsRead < 0 || p.wheelFieldsRead > TuningString::kWheelFields) std::abort();
    if (p.complete != p.fault.empty()) std::abort();
    for (int i = 1; i < TuningString::kWheelFields; ++i) {
        const int limit = (i == TuningString::kFrontRoll || i == TuningString::kRearRoll)
                              ? TuningString::kMaxRollStep
                              : TuningString::kMaxStep;
        const int low = limit == TuningString::kMaxRollStep ? -limit : 0;
        if (p.wheels[i] < low || p.wheels[i] > limit) std::abort();
    }
    if (p.wheels[0] < 0) std::abort();

    // Written again, the wheels read back exactly and the colours to the same entries.
    std::vector<std::string> entries;
    for (const auto& c : p.colors) entries.push_back(TuningString::EntryText(c.type, c.color));
    const TuningString::Parsed again = TuningString::Parse(TuningString::Format(p.wheels, entries));
    if (!again.complete || again.wheels != p.wheels || again.colors.size() != p.colors.size())
        std::abort();
    for (size_t i = 0; i < p.colors.size(); ++i)
        if (again.colors[i].type != p.colors[i].type) std::abort();
    return 0;
}
