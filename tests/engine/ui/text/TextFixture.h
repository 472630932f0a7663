#pragma once
// Fonts are loaded once per test binary: the CJK fallback alone is a 4 MB file.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/text/FontCollection.h"
#include "engine/ui/text/TextShaper.h"

namespace engine::ui_test {

inline FontCollection& DefaultFonts() {
    static FontCollection* fonts = [] {
        auto* f = new FontCollection();
        f->AddDefaultChain();
        return f;
    }();
    return *fonts;
}

class TextTest : public ::testing::Test {
protected:
    TextShaper shaper{DefaultFonts()};

    TextLayout Shape(std::string_view text, float size = 24.0f) {
        TextSettings s;
        s.style.size = size;
        return shaper.Layout(text, s);
    }
};

}  // namespace engine::ui_test
