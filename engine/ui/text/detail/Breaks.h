#pragma once
// Line-break opportunities and grapheme boundaries from ICU, as byte offsets into UTF-8.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text_detail {

class BreakFinder {
public:
    BreakFinder();
    ~BreakFinder();
    BreakFinder(const BreakFinder&) = delete;
    BreakFinder& operator=(const BreakFinder&) = delete;

    // Offsets where a line may start, ascending, including 0 and text.size().
    // `language` picks locale-specific rules ("ja" and friends); empty is the default rules.
    std::vector<uint32_t> LineBreaks(std::string_view text, const std::string& language);
    // Offsets where a user-perceived character starts, plus text.size().
    std::vector<uint32_t> Graphemes(std::string_view text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::text_detail
