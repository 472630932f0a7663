/*
 * Decodes UTF-8 into code points with the start byte of each, and maps a byte position back to its
 * code point by binary search.
 */
#include "engine/ui/text/detail/Utf8.h"

#include <unicode/utf8.h>

#include <algorithm>

namespace engine::text_detail {

int DecodedText::IndexOfByte(uint32_t byte) const {
    const auto it = std::upper_bound(byteOffset.begin(), byteOffset.end(), byte);
    // With offsets {0, 1, 3}, byte 2 lies inside code point 1; the text length itself gives
    // size().
    return std::max(0, static_cast<int>(it - byteOffset.begin()) - 1);
}

DecodedText DecodeUtf8(std::string_view text) {
    DecodedText d;
    d.codepoints.reserve(text.size());
    d.byteOffset.reserve(text.size() + 1);
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        // A negative value marks an ill-formed sequence, which U8_NEXT has already stepped over.
        if (c < 0) {
            c = 0xFFFD;
            ++d.invalidSequences;
        }
        d.codepoints.push_back(static_cast<char32_t>(c));
        d.byteOffset.push_back(static_cast<uint32_t>(start));
    }
    d.byteOffset.push_back(static_cast<uint32_t>(text.size()));
    return d;
}

}  // namespace engine::text_detail
