/*
 * Converts between key codes and their written names through one table. The table and the enum
 * expand the same macro list, so a code's number is also its index in the table.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
#define ENGINE_KEY_NAME(name) #name,
    ENGINE_KEY_CODES(ENGINE_KEY_NAME)
#undef ENGINE_KEY_NAME
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter because std::tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    // About 150 names, looked up while loading data only: a linear scan is plenty.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        if (EqualsIgnoreCase(kNames[i], name)) return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    // Count and anything above it fall back to entry 0, "None".
    return i >= 0 && i < kKeyCodeCount ? kNames[i] : kNames[0];
}

}  // namespace engine
