#pragma once
// UTF-8 to code points, keeping where each code point starts so results can point back into
// the original bytes.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::text_detail {

struct DecodedText {
    std::vector<char32_t> codepoints;
    // byteOffset[i] is where code point i starts; one extra entry holds the text length.
    std::vector<uint32_t> byteOffset;
    int invalidSequences = 0;  // each became U+FFFD

    int size() const { return static_cast<int>(codepoints.size()); }
    // The code point that starts at or contains `byte`.
    int IndexOfByte(uint32_t byte) const;
};

DecodedText DecodeUtf8(std::string_view text);

}  // namespace engine::text_detail
