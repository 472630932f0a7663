/*
 * Cuts a paragraph into stretches that share bidi level, script, style and font. ResolveBidi comes
 * first, because ResolveScripts compares its levels and Itemize splits on them; Itemize then needs
 * both results, indexed by the same code points. Font choice comes last: one font for the whole
 * stretch if the chain has one, else one per grapheme. Items come out in text order, not display
 * order, and cover the paragraph without gaps.
 */
#include "engine/ui/text/detail/Itemize.h"

#include "engine/ui/text/FontCollection.h"
#include "engine/ui/text/TextStyle.h"

namespace engine::text_detail {

Bidi ResolveBidi(const char32_t* text, int length, FriBidiParType requested) {
    Bidi b;
    b.types.resize(length);
    b.levels.assign(length, 0);
    b.baseDirection = requested;
    if (length == 0) {
        if (requested == FRIBIDI_PAR_ON) b.baseDirection = FRIBIDI_PAR_LTR;
        return b;
    }
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text);
    fribidi_get_bidi_types(chars, length, b.types.data());
    std::vector<FriBidiBracketType> brackets(length);
    fribidi_get_bracket_types(chars, length, b.types.data(), brackets.data());
    if (fribidi_get_par_embedding_levels_ex(b.types.data(), brackets.data(), length,
                                            &b.baseDirection, b.levels.data()) == 0) {
        // Out of memory inside FriBidi: lay the paragraph out left to right.
        b.baseDirection = FRIBIDI_PAR_LTR;
        b.levels.assign(length, 0);
    }
    // Leaves just two possible values, so rightToLeft() can settle the direction with one
    // comparison.
    if (b.baseDirection != FRIBIDI_PAR_RTL) b.baseDirection = FRIBIDI_PAR_LTR;
    return b;
}

std::vector<hb_script_t> ResolveScripts(const char32_t* text, int length,
                                        const std::vector<FriBidiLevel>& levels) {
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    // HB_SCRIPT_INVALID marks code points still undecided; the second loop replaces every one.
    std::vector<hb_script_t> scripts(length, HB_SCRIPT_INVALID);
    for (int i = 0; i < length; ++i) {
        const hb_script_t s = hb_unicode_script(ufuncs, text[i]);
        // Copies whatever the previous code point has, so a mark after a space stays undecided
        // along with it. A mark at index 0 has no base and also waits for the second loop.
        if (s == HB_SCRIPT_INHERITED && i > 0) {
            scripts[i] = scripts[i - 1];  // a combining mark belongs to its base
        } else if (s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN) {
            scripts[i] = s;
        }
    }
    // Neutral stretches (spaces, punctuation, digits) join the text before them when they
    // share its bidi level, else the text after them, so "go <Arabic> now" keeps its spaces
    // in the Latin runs. All-neutral text shapes as Latin.
    for (int a = 0; a < length;) {
        if (scripts[a] != HB_SCRIPT_INVALID) {
            ++a;
            continue;
        }
        int b = a;
        while (b < length && scripts[b] == HB_SCRIPT_INVALID) ++b;
        const hb_script_t before = a > 0 ? scripts[a - 1] : HB_SCRIPT_INVALID;
        const hb_script_t after = b < length ? scripts[b] : HB_SCRIPT_INVALID;
        for (int i = a; i < b; ++i) {
            hb_script_t s;
            if (before != HB_SCRIPT_INVALID && levels[i] == levels[a - 1]) {
                s = before;
            } else if (after != HB_SCRIPT_INVALID && levels[i] == levels[b]) {
                s = after;
            } else {
                // Neither neighbour shares this level, as with digits at level 2 that end a text
                // after Arabic letters at level 1: they take the Arabic script before them.
                s = before != HB_SCRIPT_INVALID ? before : after;
            }
            scripts[i] = s != HB_SCRIPT_INVALID ? s : HB_SCRIPT_LATIN;
        }
        a = b;
    }
    return scripts;
}

bool IgnorableForCoverage(char32_t c) {
    if (c >= 0xFE00 && c <= 0xFE0F) return true;    // variation selectors
    if (c >= 0xE0100 && c <= 0xE01EF) return true;  // variation selectors supplement
    // Variation selectors are tested above because their category is nonspacing mark, which this
    // check would not catch.
    const auto category = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return category == HB_UNICODE_GENERAL_CATEGORY_CONTROL ||
           category == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
}

namespace {

bool Covers(const FontCollection& fonts, int face, const char32_t* text, int start, int end) {
    // A range of only ignorable code points counts as covered by any face.
    for (int i = start; i < end; ++i) {
        if (!IgnorableForCoverage(text[i]) && !fonts.HasGlyph(face, text[i])) return false;
    }
    return true;
}

// First chain entry whose regular face covers [start, end), or -1.
int PickEntry(const FontCollection& fonts, const char32_t* text, int start, int end) {
    const auto& chain = fonts.Chain();
    // Chain order is priority. The bold face plays no part here; emit decides on it once the entry
    // is known.
    for (size_t e = 0; e < chain.size(); ++e) {
        if (Covers(fonts, chain[e].regularFace, text, start, end)) return static_cast<int>(e);
    }
    return -1;
}

}  // namespace

std::vector<Item> Itemize(const char32_t* text, int length, const Bidi& bidi,
                          const std::vector<hb_script_t>& scripts, const int* styleOf,
                          const std::vector<TextStyle>& styles,
                          const std::vector<bool>& graphemeStart, const FontCollection& fonts) {
    std::vector<Item> items;
    const auto& chain = fonts.Chain();

    auto emit = [&](const Item& base, int start, int end, int entry) {
        Item item = base;
        item.start = start;
        item.end = end;
        const bool bold = styles[item.style].bold;
        // When no entry covers the piece, the first font's regular face still takes it, so bold
        // has to be synthesised; face is -1 only when the chain is empty.
        if (entry < 0 || chain.empty()) {
            item.face = chain.empty() ? -1 : chain[0].regularFace;
            item.syntheticBold = bold;
        } else {
            const FontChainEntry& e = chain[entry];
            // The bold face may lack glyphs the regular one has, so it must cover the piece
            // itself; otherwise the regular face is used with synthetic bold.
            const bool useBoldFace =
                bold && e.boldFace >= 0 && Covers(fonts, e.boldFace, text, start, end);
            item.face = useBoldFace ? e.boldFace : e.regularFace;
            item.syntheticBold = bold && !useBoldFace;
        }
        items.push_back(item);
    };

    int start = 0;
    while (start < length) {
        Item base;
        base.level = bidi.levels[start];
        base.script = scripts[start];
        base.style = styleOf[start];
        int end = start + 1;
        while (end < length && bidi.levels[end] == base.level && scripts[end] == base.script &&
               styleOf[end] == base.style) {
            ++end;
        }
        const int whole = PickEntry(fonts, text, start, end);
        if (whole >= 0) {
            emit(base, start, end, whole);
        } else {
            // No single font has it all: choose per user-perceived character and merge
            // neighbours that landed on the same font.
            int pieceStart = start, pieceEntry = -2;
            // The initial -2 matches no PickEntry result, not even -1, and g equals pieceStart on
            // the first pass, so no empty piece is emitted.
            int g = start;
            while (g < end) {
                int gEnd = g + 1;
                while (gEnd < end && !graphemeStart[gEnd]) ++gEnd;
                const int entry = PickEntry(fonts, text, g, gEnd);
                // If entry 0 has a, b and c and entry 1 has X, abXc becomes [0,2) on 0, [2,3) on 1
                // and [3,4) on 0, the last from the emit after the loop.
                if (entry != pieceEntry && g > pieceStart) {
                    emit(base, pieceStart, g, pieceEntry);
                    pieceStart = g;
                }
                pieceEntry = entry;
                g = gEnd;
            }
            emit(base, pieceStart, end, pieceEntry);
        }
        start = end;
    }
    return items;
}

}  // namespace engine::text_detail
