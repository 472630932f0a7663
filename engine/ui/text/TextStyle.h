#pragma once
// Style of a stretch of text and the settings of one text layout.
#include <string>

#include "engine/math/Color.h"

namespace engine {

struct TextStyle {
    float size = 16.0f;  // pixels per em
    bool bold = false;
    bool italic = false;
    Color color = Color::White();

    bool operator==(const TextStyle& o) const {
        return size == o.size && bold == o.bold && italic == o.italic && color == o.color;
    }
};

enum class TextAlign { Left, Center, Right };

// Paragraph direction: Auto takes it from the first strong character (Arabic text reads right
// to left, everything else left to right).
enum class TextDirection { Auto, LeftToRight, RightToLeft };

struct TextSettings {
    TextStyle style;
    // Lines wrap at this width in pixels; <= 0 keeps each paragraph on one line.
    float maxWidth = 0.0f;
    TextAlign align = TextAlign::Left;
    TextDirection direction = TextDirection::Auto;
    // Multiplies the natural line height.
    float lineSpacing = 1.0f;
    // Parse <b>, <i>, <color=...>, <size=...> tags.
    bool richText = false;
    // BCP 47 tag for shaping and line breaking ("tr", "ja"); empty picks one from each run's
    // script.
    std::string language;
};

}  // namespace engine
