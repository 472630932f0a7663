/*
 * Turns markup into plain text plus styled spans in one left-to-right pass. Parse cuts the input
 * at '<' and '>', lets a lambda change the current style for each tag body, and appends the rest
 * under that style. A stack of open tags holds the style to restore at each close, so nesting
 * needs no recursion. A rejected tag is appended as literal text instead of being reported as an
 * error.
 */
#include "engine/ui/text/RichText.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Compat.h"

namespace engine {

namespace {

enum class Tag { Bold, Italic, Color, Size };

struct OpenTag {
    Tag tag;
    TextStyle previous;  // the style to go back to when it closes
};

// A percentage is taken of the enclosing size, so nested ones multiply: inside size 16, 50% gives
// 8 and another 50% within that gives 4. On failure `out` is left untouched.
bool ParseSize(std::string_view v, float current, float& out) {
    bool percent = false;
    if (!v.empty() && v.back() == '%') {
        percent = true;
        v.remove_suffix(1);
    }
    float n = 0.0f;
    if (!compat::ParseFloat(v, n) || n <= 0.0f) return false;
    out = percent ? current * n / 100.0f : n;
    return true;
}

// Changes ASCII letters only; the bytes of multi-byte UTF-8 characters pass through as they are.
std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

}  // namespace

bool RichTextColorByName(std::string_view name, Color& out) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kNames{{
        {"aqua", "00FFFF"},    {"black", "000000"},     {"blue", "0000FF"},
        {"brown", "A52A2A"},   {"cyan", "00FFFF"},      {"darkblue", "0000A0"},
        {"fuchsia", "FF00FF"}, {"green", "008000"},     {"grey", "808080"},
        {"gray", "808080"},    {"lightblue", "ADD8E6"}, {"lime", "00FF00"},
        {"magenta", "FF00FF"}, {"maroon", "800000"},    {"navy", "000080"},
        {"olive", "808000"},   {"orange", "FFA500"},    {"purple", "800080"},
        {"red", "FF0000"},     {"silver", "C0C0C0"},    {"white", "FFFFFF"},
        {"yellow", "FFFF00"},
    }};
    // The match is exact and case-sensitive, which is why Parse lowers the name before calling.
    for (const auto& [n, hex] : kNames) {
        if (n == name) return Color::FromHex(hex, out);
    }
    return false;
}

RichText RichText::Plain(std::string_view text, const TextStyle& style) {
    RichText r;
    r.text = std::string(text);
    if (!r.text.empty()) r.spans.push_back({0, static_cast<uint32_t>(r.text.size()), style});
    return r;
}

RichText RichText::Parse(std::string_view markup, const TextStyle& base) {
    RichText r;
    // Each markup byte is appended at most once, so this size is enough for the whole result.
    r.text.reserve(markup.size());
    std::vector<OpenTag> open;
    TextStyle style = base;

    auto append = [&](std::string_view s) {
        if (s.empty()) return;
        const auto at = static_cast<uint32_t>(r.text.size());
        r.text.append(s);
        const auto end = static_cast<uint32_t>(r.text.size());
        // Extending the last span keeps neighbours different in style: "a<b></b>b" gives one span
        // 0..2, because the style is back to the base when the second letter arrives.
        if (!r.spans.empty() && r.spans.back().style == style && r.spans.back().end == at) {
            r.spans.back().end = end;
        } else {
            r.spans.push_back({at, end, style});
        }
    };

    // Applies the tag body between '<' and '>'; false leaves it as literal text.
    auto apply = [&](std::string_view body) {
        if (!body.empty() && body[0] == '/') {
            const std::string name = Lower(body.substr(1));
            Tag tag = Tag::Bold;
            if (name == "b")
                tag = Tag::Bold;
            else if (name == "i")
                tag = Tag::Italic;
            else if (name == "color")
                tag = Tag::Color;
            else if (name == "size")
                tag = Tag::Size;
            else
                return false;
            // Close the innermost tag of that kind; tags opened inside it close with it.
            for (size_t i = open.size(); i-- > 0;) {
                if (open[i].tag == tag) {
                    // For "<b><i>x</b>y</i>" the </b> restores the style from before <b> and drops
                    // the <i> entry too, so y is plain and the later </i> finds no match and stays
                    // as text.
                    style = open[i].previous;
                    open.resize(i);
                    return true;
                }
            }
            return false;
        }
        const size_t eq = body.find('=');
        const std::string name = Lower(body.substr(0, eq));
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
        // Changes go to a copy, so a tag rejected for a bad value leaves the current style alone.
        TextStyle next = style;
        Tag tag = Tag::Bold;
        if (name == "b" && eq == std::string_view::npos) {
            tag = Tag::Bold;
            next.bold = true;
        } else if (name == "i" && eq == std::string_view::npos) {
            tag = Tag::Italic;
            next.italic = true;
        } else if (name == "color" && !value.empty()) {
            tag = Tag::Color;
            std::string_view v = value;
            // Requiring two characters stops a single quote mark from counting as both the opening
            // and the closing one.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
                v = v.substr(1, v.size() - 2);
            }
            Color c;
            // The accepted lengths are '#' plus six or eight digits; other lengths are refused
            // before FromHex is called.
            const bool ok = v.starts_with('#')
                                ? (v.size() == 7 || v.size() == 9) && Color::FromHex(v, c)
                                : RichTextColorByName(Lower(v), c);
            if (!ok) return false;
            next.color = c;
        } else if (name == "size" && !value.empty()) {
            tag = Tag::Size;
            if (!ParseSize(value, style.size, next.size)) return false;
        } else {
            return false;
        }
        open.push_back({tag, style});
        style = next;
        return true;
    };

    size_t i = 0;
    while (i < markup.size()) {
        const size_t lt = markup.find('<', i);
        if (lt == std::string_view::npos) {
            append(markup.substr(i));
            break;
        }
        append(markup.substr(i, lt - i));
        const size_t gt = markup.find('>', lt + 1);
        const size_t nextLt = markup.find('<', lt + 1);
        // In "a < b <i>c</i>" another '<' comes before the first '>', so only the first '<' is
        // literal, and scanning resumes just after it so that <i> is still read.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
            // A lone '<' is just a character.
            append(markup.substr(lt, 1));
            i = lt + 1;
            continue;
        }
        if (!apply(markup.substr(lt + 1, gt - lt - 1))) append(markup.substr(lt, gt - lt + 1));
        i = gt + 1;
    }
    return r;
}

}  // namespace engine
