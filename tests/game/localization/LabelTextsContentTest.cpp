// The shipped label texts: every label has a text in all eleven languages, every text shapes
// with glyphs the UI's font chain really has, and right-to-left scripts come out right to
// left.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/text/FontCollection.h"
#include "engine/ui/text/TextShaper.h"
#include "game/localization/LabelTexts.h"

namespace localizationtest {
namespace {

using TamberTranslation::Lang;
using TamberTranslation::Languages;

TEST(LabelTextsContent, EveryLabelHasAllElevenTextsAndTheFontsHaveEveryGlyph) {
    engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    engine::LogCapture log;
    const TamberTranslation::LabelTexts* table = TamberTranslation::LabelTexts::Shipped();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "the file reads without complaint";
    ASSERT_GE(table->labels.byId.size(), 60u);

    engine::FontCollection fonts;
    ASSERT_GT(fonts.AddDefaultChain(), 3);
    engine::TextShaper shaper(fonts);
    engine::TextSettings settings;
    settings.richText = false;
    // The check can fail: a private-use character no font has is counted as missing.
    ASSERT_GT(shaper.Layout("Go \xF3\xB0\x80\x80", settings).missingGlyphs, 0);
    for (const auto& [id, texts] : table->labels.byId) {
        for (const auto& l : Languages()) {
            const std::string& text = texts[static_cast<int>(l.lang)];
            EXPECT_FALSE(text.empty()) << id << " has no " << l.code << " text";
            if (text.empty()) continue;
            const engine::TextLayout layout = shaper.Layout(text, settings);
            EXPECT_EQ(layout.missingGlyphs, 0) << id << " " << l.code << ": " << text;
            EXPECT_FALSE(layout.glyphs.empty()) << id << " " << l.code;
            if (l.lang == Lang::AR && id.rfind("language.", 0) != 0) {
                ASSERT_FALSE(layout.runs.empty());
                EXPECT_TRUE(layout.runs.front().rightToLeft) << id << ": " << text;
            }
        }
    }
    // Translations differ from the English text where the words do (not copied placeholders).
    int sameAsEnglish = 0, total = 0;
    for (const auto& [id, texts] : table->labels.byId) {
        if (id.rfind("language.", 0) == 0) continue;  // each language's own name
        for (const auto& l : Languages()) {
            if (l.lang == Lang::ENG) continue;
            ++total;
            if (texts[static_cast<int>(l.lang)] == texts[static_cast<int>(Lang::ENG)])
                ++sameAsEnglish;
        }
    }
    EXPECT_LT(sameAsEnglish * 10, total) << sameAsEnglish << " of " << total;
}

}  // namespace
}  // namespace localizationtest
