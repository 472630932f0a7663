#include "engine/core/Compat.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine::compat {

bool ParseFloat(std::string_view text, float& out) {
    float value = 0.0f;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
#else
    // strtof reads more than from_chars does (space, '+', hex, words, the locale's decimal
    // point): let through only the characters of a plain decimal number.
    for (char c : text) {
        const bool plain = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E';
        if (!plain) return false;
    }
    const char* point = std::localeconv()->decimal_point;
    if (text.empty() || (point && point[0] != '.' && text.find('.') != std::string_view::npos)) {
        return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
#endif
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace engine::compat
