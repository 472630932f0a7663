/*
 * Turns styled text into positioned glyphs, runs and lines. Layout gives each code point a style
 * index, then LayoutBuilder takes one paragraph at a time: it resolves direction and script,
 * splits the text into items, shapes them, chooses line breaks from the measured advances and
 * places each line below the last. Alignment comes at the end, since it may need the widest line.
 * Three kinds of index are in play: bytes of the text, code points of the text, and code points of
 * the paragraph, which differ from the second by p0_.
 */
#include "engine/ui/text/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/text/FontCollection.h"
#include "engine/ui/text/detail/Breaks.h"
#include "engine/ui/text/detail/Itemize.h"
#include "engine/ui/text/detail/RunShaper.h"
#include "engine/ui/text/detail/Utf8.h"

namespace engine {

using text_detail::Bidi;
using text_detail::BreakFinder;
using text_detail::DecodedText;
using text_detail::Item;
using text_detail::RawGlyph;
using text_detail::RunShaper;

// Sorting first is needed because right-to-left runs list their clusters backwards and unique only
// drops neighbours. A ligature of three characters counts once, and so do a letter and its mark
// when they share a cluster.
int TextLayout::ClusterCount() const {
    std::vector<uint32_t> clusters;
    clusters.reserve(glyphs.size());
    for (const PositionedGlyph& g : glyphs) clusters.push_back(g.cluster);
    std::sort(clusters.begin(), clusters.end());
    return static_cast<int>(std::unique(clusters.begin(), clusters.end()) - clusters.begin());
}

struct TextShaper::Impl {
    BreakFinder breaks;
    RunShaper shaper;
};

namespace {

constexpr float kFitSlack = 0.01f;  // pixels; keeps exact fits from wrapping on rounding

// Includes the Unicode line and paragraph separators and the next-line control, 0x85. Each ends a
// paragraph here, so automatic direction is decided again after it.
bool EndsParagraph(char32_t c) {
    return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029 || c == 0x85;
}

// What HarfBuzz sees: tabs become spaces and other control characters zero-width spaces
// (which it hides), so neither shows as a missing-glyph box.
char32_t ForShaping(char32_t c) {
    // Each character is replaced by exactly one other, so indices into the shaped text and the
    // original agree.
    if (c == '\t') return ' ';
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return 0x200B;
    return c;
}

// Spaces that hang past the end of a line instead of counting towards its width.
bool IsTrailingSpace(FriBidiCharType t) {
    return FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(t) || t == FRIBIDI_TYPE_SS;
}

bool IsKana(hb_script_t s) {
    return s == HB_SCRIPT_HIRAGANA || s == HB_SCRIPT_KATAKANA;
}

// The language lets a font choose regional glyph forms. Han characters are shared by Chinese and
// Japanese, so any kana in the same paragraph settles it for Japanese; scripts not listed fall
// back to English.
hb_language_t LanguageFor(hb_script_t script, bool paragraphHasKana) {
    const char* tag = "en";
    switch (script) {
        case HB_SCRIPT_ARABIC:
            tag = "ar";
            break;
        case HB_SCRIPT_DEVANAGARI:
            tag = "hi";
            break;
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
            tag = "ja";
            break;
        case HB_SCRIPT_HAN:
            tag = paragraphHasKana ? "ja" : "zh";
            break;
        case HB_SCRIPT_CYRILLIC:
            tag = "ru";
            break;
        case HB_SCRIPT_GREEK:
            tag = "el";
            break;
        default:
            break;
    }
    return hb_language_from_string(tag, -1);
}

// Lays out one text, paragraph by paragraph, into `out`.
class LayoutBuilder {
public:
    LayoutBuilder(const FontCollection& fonts, BreakFinder& breaks, RunShaper& shaper,
                  const TextSettings& settings, const DecodedText& text,
                  const std::vector<TextStyle>& styles, const std::vector<int>& styleOf,
                  TextLayout& out)
        : fonts_(fonts),
          breaks_(breaks),
          shaper_(shaper),
          settings_(settings),
          text_(text),
          styles_(styles),
          styleOf_(styleOf),
          out_(out) {
        if (!settings.language.empty()) {
            requestedLanguage_ = hb_language_from_string(settings.language.c_str(), -1);
        }
    }

    void Run() {
        const int n = text_.size();
        int p0 = 0;
        // Empty text skips the loop and yields no lines at all, while a lone newline yields two
        // empty ones.
        while (p0 < n) {
            int p1 = p0;
            while (p1 < n && !EndsParagraph(text_.codepoints[p1])) ++p1;
            int next = p1;
            if (next < n) {
                // A carriage return and newline pair is one ending. For a, CR, LF, b the calls are
                // Paragraph(0, 1, 3) and Paragraph(3, 4, 4).
                const bool crlf = text_.codepoints[next] == '\r' && next + 1 < n &&
                                  text_.codepoints[next + 1] == '\n';
                next += crlf ? 2 : 1;
            }
            Paragraph(p0, p1, next);
            // Text ending in a newline has an empty last line.
            if (next == n && p1 < n) Paragraph(n, n, n);
            p0 = next;
        }
        Align();
    }

private:
    // The part of one item that lies on one line at a single bidi level; it becomes one ShapedRun.
    struct Piece {
        int start, end;  // paragraph code point indices
        int level;
        int item;
        float visualKey;
    };

    // Paragraph [p0, p1) of the text; `next` is where the following one starts (the newline
    // between them belongs to this paragraph's last line).
    void Paragraph(int p0, int p1, int next) {
        p0_ = p0;
        const int n = p1 - p0;
        const char32_t* cps = text_.codepoints.data() + p0;
        shapeText_.assign(cps, cps + n);
        // Bidi and script resolution below read the original characters, since a tab has a
        // different bidi class from the space that replaces it.
        for (char32_t& c : shapeText_) c = ForShaping(c);

        FriBidiParType requested = FRIBIDI_PAR_ON;
        if (settings_.direction == TextDirection::LeftToRight) requested = FRIBIDI_PAR_LTR;
        if (settings_.direction == TextDirection::RightToLeft) requested = FRIBIDI_PAR_RTL;
        bidi_ = text_detail::ResolveBidi(cps, n, requested);
        scripts_ = text_detail::ResolveScripts(cps, n, bidi_.levels);
        hasKana_ = std::any_of(scripts_.begin(), scripts_.end(), IsKana);

        const uint32_t byte0 = text_.byteOffset[p0];
        const std::string_view utf8 =
            std::string_view(out_.text).substr(byte0, text_.byteOffset[p1] - byte0);
        std::vector<bool> graphemeStart(n + 1, false);
        for (uint32_t b : breaks_.Graphemes(utf8)) graphemeStart[CodepointAt(byte0 + b)] = true;

        items_ = text_detail::Itemize(cps, n, bidi_, scripts_, styleOf_.data() + p0, styles_,
                                      graphemeStart, fonts_);
        itemGlyphs_.assign(items_.size(), {});
        advance_.assign(n, 0.0f);
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& it = items_[i];
            ShapeRange(shapeText_.data(), n, it.start, it.end, it, it.level, itemGlyphs_[i]);
            // The whole advance of a cluster is booked on its first code point and the rest keep
            // 0: a ligature over code points 3 and 4 adds its width to 3.
            for (const RawGlyph& g : itemGlyphs_[i]) advance_[g.cluster] += g.xAdvance;
        }

        std::vector<std::pair<int, int>> lines;
        if (settings_.maxWidth > 0.0f && n > 0) {
            std::vector<int> breaks;
            for (uint32_t b : breaks_.LineBreaks(utf8, settings_.language)) {
                breaks.push_back(CodepointAt(byte0 + b));
            }
            // Wrap reads neighbouring entries as segments, so the list has to rise, without
            // repeats, and end at n.
            breaks.push_back(n);
            std::sort(breaks.begin(), breaks.end());
            breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
            Wrap(breaks, graphemeStart, lines);
        } else {
            lines.push_back({0, n});
        }

        // Line rewrites levels and order in place, so it works on a copy of the levels; the map
        // has to start as the identity because fribidi permutes what it finds.
        levels_ = bidi_.levels;
        map_.resize(n);
        for (int i = 0; i < n; ++i) map_[i] = i;
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool last = i + 1 == lines.size();
            Line(lines[i].first, lines[i].second, last ? next - p0 : lines[i].second);
        }
    }

    int CodepointAt(uint32_t byte) const { return text_.IndexOfByte(byte) - p0_; }

    float Width(int start, int end) const {
        float w = 0.0f;
        for (int i = start; i < end; ++i) w += advance_[i];
        return w;
    }
    float TrailingWidth(int start, int end) const {
        float w = 0.0f;
        for (int i = end; i-- > start && IsTrailingSpace(bidi_.types[i]);) w += advance_[i];
        return w;
    }

    // Greedy fill: each line takes as many break-to-break segments as fit; a segment wider
    // than the whole line is cut between user-perceived characters.
    void Wrap(const std::vector<int>& breaks, const std::vector<bool>& graphemeStart,
              std::vector<std::pair<int, int>>& lines) const {
        const float maxWidth = settings_.maxWidth + kFitSlack;
        int lineStart = breaks.front();
        float lineWidth = 0.0f;  // of the segments on the line, their spaces included
        bool lineEmpty = true;
        for (size_t k = 0; k + 1 < breaks.size();) {
            const int s = breaks[k], e = breaks[k + 1];
            const float full = Width(s, e);
            const float trailing = TrailingWidth(s, e);
            // Spaces at the end of the segment may overhang. With 100 px, a line of 50 takes a
            // segment of 55 whose last 5 are space, since 50 + 55 - 5 fits; the line then counts
            // 105 and the next word wraps.
            if (!lineEmpty && lineWidth + full - trailing > maxWidth) {
                lines.push_back({lineStart, s});
                lineStart = s;
                lineWidth = 0.0f;
                lineEmpty = true;
                // k is not advanced; this cannot repeat for the same segment, because the line is
                // now empty.
                continue;  // the same segment starts the next line
            }
            if (lineEmpty && full - trailing > maxWidth) {
                float w = 0.0f;
                for (int g = s; g < e;) {
                    int gEnd = g + 1;
                    while (gEnd < e && !graphemeStart[gEnd]) ++gEnd;
                    const float gw = Width(g, gEnd);
                    const bool space = TrailingWidth(g, gEnd) == gw;
                    // The test on lineStart gives each cut line at least one character, even one
                    // wider than the limit, and spaces hang instead of opening a line. At 100 px,
                    // five characters of 30 split into three and two.
                    if (!space && g > lineStart && w + gw > maxWidth) {
                        lines.push_back({lineStart, g});
                        lineStart = g;
                        w = 0.0f;
                    }
                    w += gw;
                    g = gEnd;
                }
                // The rest of the cut segment stays open, so the next segment can join it on the
                // same line.
                lineWidth = w;
            } else {
                lineWidth += full;
            }
            lineEmpty = false;
            ++k;
        }
        lines.push_back({lineStart, breaks.back()});
    }

    // context is the text the range sits in, and the glyphs' clusters come back counted from its
    // start. A language from the settings wins over the one guessed from the script.
    void ShapeRange(const char32_t* context, int contextLength, int start, int end,
                    const Item& item, int level, std::vector<RawGlyph>& glyphs) {
        const TextStyle& style = styles_[item.style];
        const hb_language_t language =
            requestedLanguage_ ? requestedLanguage_ : LanguageFor(item.script, hasKana_);
        shaper_.Shape(fonts_, context, contextLength, start, end, item.face, style.size,
                      item.syntheticBold, (level & 1) != 0, item.script, language, glyphs);
    }

    // Line [l0, l1) of the current paragraph; its text runs on to `textEnd` (the newline).
    void Line(int l0, int l1, int textEnd) {
        const int len = l1 - l0;
        if (len > 0) {
            // Applies rule L1 to this line's levels (trailing spaces go to the paragraph level)
            // and gives the visual order of its characters.
            if (fribidi_reorder_line(0, bidi_.types.data(), len, l0, bidi_.baseDirection,
                                     levels_.data(), nullptr, map_.data()) == 0) {
                // Zero means fribidi failed; the line then keeps its logical order.
                for (int i = l0; i < l1; ++i) map_[i] = i;
            }
        }
        std::vector<int> visualPos(len);
        // map_ goes from visual place to character and this turns it round: for a line at 0 with
        // map 2, 1, 0, character 2 gets place 0.
        for (int k = l0; k < l1; ++k) visualPos[map_[k] - l0] = k - l0;

        std::vector<Piece> pieces;
        for (size_t i = 0; i < items_.size(); ++i) {
            const int a = std::max(items_[i].start, l0), b = std::min(items_[i].end, l1);
            for (int s = a; s < b;) {
                // Levels can change inside an item here, because trailing spaces were just moved
                // to the paragraph level.
                int e = s + 1;
                while (e < b && levels_[e] == levels_[s]) ++e;
                // A left-to-right piece starts at its first character and a right-to-left one at
                // its last, so the smaller place is its left edge in both cases.
                const float key =
                    static_cast<float>(std::min(visualPos[s - l0], visualPos[e - 1 - l0]));
                pieces.push_back({s, e, levels_[s], static_cast<int>(i), key});
                s = e;
            }
        }
        std::sort(pieces.begin(), pieces.end(),
                  [](const Piece& x, const Piece& y) { return x.visualKey < y.visualKey; });

        LayoutLine line;
        line.textStart = text_.byteOffset[p0_ + l0];
        line.textEnd = text_.byteOffset[p0_ + textEnd];
        line.rightToLeft = bidi_.rightToLeft();
        line.firstRun = static_cast<int>(out_.runs.size());
        line.runCount = static_cast<int>(pieces.size());

        // Glyphs of each piece: the paragraph's own shaping when the piece is a whole item,
        // else shaped again inside the line.
        std::vector<std::vector<RawGlyph>> glyphs(pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            const Item& it = items_[p.item];
            // An item cut by a line break needs new shaping, since ligatures, kerning and joined
            // letters across the cut no longer hold. A changed level does too, as it can flip the
            // direction.
            if (p.start == it.start && p.end == it.end && p.level == it.level) {
                glyphs[i] = itemGlyphs_[p.item];
            } else {
                ShapeRange(shapeText_.data() + l0, len, p.start - l0, p.end - l0, it, p.level,
                           glyphs[i]);
                // The context was the line, so clusters are moved back to paragraph indices.
                for (RawGlyph& g : glyphs[i]) g.cluster += l0;
            }
            const TextStyle& style = styles_[it.style];
            const FontFaceInfo& face = fonts_.Face(it.face);
            // Font units to pixels: at 20 px with 1000 units per em, an ascender of 800 gives 16.
            // The largest value of each metric on the line wins, so mixed sizes share one
            // baseline.
            const float scale = style.size / static_cast<float>(face.unitsPerEm);
            line.ascent = std::max(line.ascent, face.ascender * scale);
            line.descent = std::max(line.descent, -face.descender * scale);
            lineGap_ = std::max(lineGap_, face.lineGap * scale);
        }
        if (pieces.empty()) EmptyLineMetrics(l0, line);

        float trailing = 0.0f;
        // Found in logical order, because in a right-to-left or mixed line the last characters may
        // sit on the left.
        int trailStart = l1;
        while (trailStart > l0 && IsTrailingSpace(bidi_.types[trailStart - 1])) --trailStart;
        float total = 0.0f;
        for (const auto& run : glyphs) {
            for (const RawGlyph& g : run) {
                total += g.xAdvance;
                if (g.cluster >= trailStart) trailing += g.xAdvance;
            }
        }
        line.width = total - trailing;

        const float natural = line.ascent + line.descent + lineGap_;
        line.height = natural * settings_.lineSpacing;
        line.top = out_.height;
        // Line gap and extra spacing are split evenly above and below. With ascent 16, descent 4,
        // no gap and spacing 1.5 the height is 30 and the baseline lies 5 + 16 = 21 below the top.
        line.baseline = line.top + (line.height - line.ascent - line.descent) * 0.5f + line.ascent;
        // lineGap_ is a member that collects over one line, so it must be back at zero for the
        // next.
        lineGap_ = 0.0f;

        // Trailing spaces sit at the paragraph's end side: they hang off the right of a
        // left-to-right line and off the left of a right-to-left one.
        float pen = bidi_.rightToLeft() ? -trailing : 0.0f;
        const int lineIndex = static_cast<int>(out_.lines.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            const Item& it = items_[p.item];
            const TextStyle& style = styles_[it.style];
            ShapedRun run;
            run.textStart = text_.byteOffset[p0_ + p.start];
            run.textEnd = text_.byteOffset[p0_ + p.end];
            run.bidiLevel = p.level;
            run.rightToLeft = (p.level & 1) != 0;
            run.script = hb_script_to_iso15924_tag(it.script);
            run.face = it.face;
            run.firstGlyph = static_cast<int>(out_.glyphs.size());
            run.glyphCount = static_cast<int>(glyphs[i].size());
            run.line = lineIndex;
            run.x = pen;
            for (const RawGlyph& g : glyphs[i]) {
                PositionedGlyph pg;
                pg.face = g.face;
                pg.glyphId = g.glyphId;
                pg.x = pen + g.xOffset;
                // HarfBuzz offsets point up and layout space points down, hence the minus. Offsets
                // move the glyph but not the pen.
                pg.y = line.baseline - g.yOffset;
                pg.xAdvance = g.xAdvance;
                pg.yAdvance = g.yAdvance;
                pg.xOffset = g.xOffset;
                pg.yOffset = g.yOffset;
                pg.cluster = text_.byteOffset[p0_ + g.cluster];
                pg.size = style.size;
                pg.syntheticBold = it.syntheticBold;
                pg.italic = style.italic;
                pg.color = style.color;
                pg.line = lineIndex;
                pg.run = static_cast<int>(out_.runs.size());
                if (g.glyphId == 0) ++out_.missingGlyphs;
                out_.glyphs.push_back(pg);
                pen += g.xAdvance;
            }
            run.width = pen - run.x;
            out_.runs.push_back(run);
        }
        // Trailing spaces are left out here, so they do not widen the box that alignment uses.
        out_.width = std::max(out_.width, line.width);
        out_.height += line.height;
        out_.lines.push_back(line);
    }

    void EmptyLineMetrics(int at, LayoutLine& line) {
        const int cp = p0_ + at;
        // A blank line between others takes the style of its own newline; past the end of the text
        // the last character's style is used, and with no characters at all entry 0, the base.
        const TextStyle& style = styles_[cp < static_cast<int>(styleOf_.size()) ? styleOf_[cp]
                                         : styleOf_.empty()                     ? 0
                                                                                : styleOf_.back()];
        const int face = fonts_.Chain().empty() ? -1 : fonts_.Chain()[0].regularFace;
        if (face < 0) {
            // With no font the em is split 80 to 20, so a 20 px style still gets ascent 16 and
            // descent 4.
            line.ascent = style.size * 0.8f;
            line.descent = style.size * 0.2f;
            return;
        }
        const FontFaceInfo& info = fonts_.Face(face);
        const float scale = style.size / static_cast<float>(info.unitsPerEm);
        line.ascent = info.ascender * scale;
        line.descent = -info.descender * scale;
        lineGap_ = info.lineGap * scale;
    }

    void Align() {
        out_.boxWidth = settings_.maxWidth > 0.0f ? settings_.maxWidth : out_.width;
        for (LayoutLine& line : out_.lines) {
            float shift = 0.0f;
            // For a 200 px box and a 120 px line the shift is 40, or 80 when aligned right. A line
            // wider than the box gets a negative shift and sticks out on both sides, or on the
            // left.
            if (settings_.align == TextAlign::Center) shift = (out_.boxWidth - line.width) * 0.5f;
            if (settings_.align == TextAlign::Right) shift = out_.boxWidth - line.width;
            line.x = shift;
            for (int r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
                ShapedRun& run = out_.runs[r];
                run.x += shift;
                for (int g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
                    out_.glyphs[g].x += shift;
                }
            }
        }
    }

    const FontCollection& fonts_;
    BreakFinder& breaks_;
    RunShaper& shaper_;
    const TextSettings& settings_;
    const DecodedText& text_;
    const std::vector<TextStyle>& styles_;
    const std::vector<int>& styleOf_;
    TextLayout& out_;
    hb_language_t requestedLanguage_ = nullptr;

    // Current paragraph.
    int p0_ = 0;
    std::vector<char32_t> shapeText_;
    Bidi bidi_;
    std::vector<hb_script_t> scripts_;
    bool hasKana_ = false;
    std::vector<Item> items_;
    std::vector<std::vector<RawGlyph>> itemGlyphs_;
    std::vector<float> advance_;  // per code point: advance of the cluster it starts
    std::vector<FriBidiLevel> levels_;
    std::vector<FriBidiStrIndex> map_;
    float lineGap_ = 0.0f;
};

}  // namespace

TextShaper::TextShaper(const FontCollection& fonts)
    : fonts_(fonts), impl_(std::make_unique<Impl>()) {}

TextShaper::~TextShaper() = default;

TextLayout TextShaper::Layout(std::string_view text, const TextSettings& settings) {
    return Layout(settings.richText ? RichText::Parse(text, settings.style)
                                    : RichText::Plain(text, settings.style),
                  settings);
}

TextLayout TextShaper::Layout(const RichText& rich, const TextSettings& settings) {
    TextLayout out;
    // Set first: paragraphs are read as views into out.text, and the byte offsets refer to it.
    out.text = rich.text;
    const DecodedText decoded = text_detail::DecodeUtf8(out.text);
    if (decoded.invalidSequences > 0) {
        Log::Warning("ui: text has {} invalid UTF-8 sequence(s); shown as U+FFFD",
                     decoded.invalidSequences);
    }

    // Style of every code point, from the spans (base style where none covers it).
    std::vector<TextStyle> styles;
    // Entry 0 is the base style, so span i is stored at i + 1 and a zero in styleOf means no span.
    styles.push_back(settings.style);
    for (const StyledSpan& s : rich.spans) styles.push_back(s.style);
    std::vector<int> styleOf(decoded.size(), 0);
    for (size_t i = 0; i < rich.spans.size(); ++i) {
        const int a = decoded.IndexOfByte(rich.spans[i].start);
        const int b = rich.spans[i].end >= out.text.size() ? decoded.size()
                                                           : decoded.IndexOfByte(rich.spans[i].end);
        for (int c = a; c < b; ++c) styleOf[c] = static_cast<int>(i) + 1;
    }
    for (TextStyle& s : styles) {
        // Written as a negation so that NaN is caught too. The change is made to the local copies;
        // the caller's spans keep their sizes.
        if (!(s.size > 0.0f) || s.size > 4096.0f) {
            Log::Warning("ui: text size {} is out of range; using 16", s.size);
            s.size = 16.0f;
        }
    }

    LayoutBuilder(fonts_, impl_->breaks, impl_->shaper, settings, decoded, styles, styleOf, out)
        .Run();
    return out;
}

}  // namespace engine
