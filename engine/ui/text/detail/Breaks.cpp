/*
 * Finds line-break and grapheme boundaries with ICU and returns them as byte offsets, with a plain
 * byte scan as the fallback when ICU opens no iterator or yields no offsets. Iterators are opened
 * on first use and kept; each call attaches its text, walks the boundaries and detaches again.
 * Calls change these shared iterators, so one object must not be used from two threads at once.
 */
#include "engine/ui/text/detail/Breaks.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include "engine/core/Log.h"

namespace engine::text_detail {

struct BreakFinder::Impl {
    UBreakIterator* line = nullptr;
    std::string lineLanguage;
    UBreakIterator* grapheme = nullptr;
    bool warned = false;

    ~Impl() {
        if (line) ubrk_close(line);
        if (grapheme) ubrk_close(grapheme);
    }

    // Null tells the callers to use SimpleBreaks. U_FAILURE ignores ICU's warning codes, so a
    // language without rules of its own still gets the default iterator.
    UBreakIterator* Open(UBreakIteratorType type, const std::string& language) {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* it = ubrk_open(type, language.c_str(), nullptr, 0, &status);
        if (U_FAILURE(status)) {
            if (!warned) {
                Log::Warning("ui: ICU break iterator unavailable ({}); breaking at spaces only",
                             u_errorName(status));
                warned = true;
            }
            if (it) ubrk_close(it);
            return nullptr;
        }
        return it;
    }

    // Runs `it` over `text`; empty when ICU could not take the text.
    static std::vector<uint32_t> Collect(UBreakIterator* it, std::string_view text) {
        std::vector<uint32_t> out;
        UErrorCode status = U_ZERO_ERROR;
        UText* ut =
            utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
        // ICU reports positions in the units of the UText, here UTF-8 bytes, so the offsets need
        // no conversion.
        if (U_SUCCESS(status)) ubrk_setUText(it, ut, &status);
        if (U_SUCCESS(status)) {
            for (int32_t p = ubrk_first(it); p != UBRK_DONE; p = ubrk_next(it)) {
                out.push_back(static_cast<uint32_t>(p));
            }
        }
        // Detach the iterator from the text before the UText goes away.
        UErrorCode ignore = U_ZERO_ERROR;
        ubrk_setText(it, nullptr, 0, &ignore);
        utext_close(ut);
        return out;
    }
};

namespace {

// Without ICU: a line may start after any run of spaces; every code point is a grapheme.
std::vector<uint32_t> SimpleBreaks(std::string_view text, bool atSpacesOnly) {
    std::vector<uint32_t> out{0};
    // With atSpacesOnly, "ab  cd" gives 0, 4 and 6: offset 3 is still a space, so the break waits
    // for the c.
    for (uint32_t i = 1; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;
        if (!atSpacesOnly || (text[i - 1] == ' ' && c != ' ')) out.push_back(i);
    }
    if (!text.empty()) out.push_back(static_cast<uint32_t>(text.size()));
    return out;
}

}  // namespace

BreakFinder::BreakFinder() : impl_(std::make_unique<Impl>()) {}
BreakFinder::~BreakFinder() = default;

std::vector<uint32_t> BreakFinder::LineBreaks(std::string_view text, const std::string& language) {
    // Only the last language is cached; alternating between two reopens the iterator on each
    // switch.
    if (!impl_->line || impl_->lineLanguage != language) {
        if (impl_->line) ubrk_close(impl_->line);
        impl_->line = impl_->Open(UBRK_LINE, language);
        impl_->lineLanguage = language;
    }
    std::vector<uint32_t> out;
    if (impl_->line) out = Impl::Collect(impl_->line, text);
    // A successful walk yields at least offset 0, even for empty text, so an empty result means
    // ICU failed.
    return out.empty() ? SimpleBreaks(text, true) : out;
}

std::vector<uint32_t> BreakFinder::Graphemes(std::string_view text) {
    if (!impl_->grapheme) impl_->grapheme = impl_->Open(UBRK_CHARACTER, "");
    std::vector<uint32_t> out;
    if (impl_->grapheme) out = Impl::Collect(impl_->grapheme, text);
    return out.empty() ? SimpleBreaks(text, false) : out;
}

}  // namespace engine::text_detail
