#pragma once
// Turns UTF-8 (optionally rich) text into positioned glyphs: splits paragraphs, resolves bidi
// levels with FriBidi, itemises by script and style, picks a font per run from the fallback
// chain, shapes runs with HarfBuzz, wraps lines at the max width, reorders runs for display
// and aligns the lines.
#include <memory>
#include <string_view>

#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/TextStyle.h"

namespace engine {

class FontCollection;

class TextShaper {
public:
    explicit TextShaper(const FontCollection& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // `text` is markup when settings.richText is set, plain text otherwise.
    TextLayout Layout(std::string_view text, const TextSettings& settings);
    // Already parsed rich text; settings.style and settings.richText are not used.
    TextLayout Layout(const RichText& text, const TextSettings& settings);

    const FontCollection& fonts() const { return fonts_; }

private:
    struct Impl;
    const FontCollection& fonts_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
