/*
 * Shows one label in the current language and can fetch missing translations. Awake replaces the
 * texts with those of the shipped table when labelId is set; RefreshText then picks one by the
 * stored language and writes it to the object's labels. The translation path runs from
 * SourceTextFor through TranslateRoutine to SetTranslation, which stores a result without
 * redrawing the label. The remaining methods set up and check texts, or swap the rich label for a
 * plain one over several frames.
 */
#include "game/localization/TextLanguage.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/widgets/PlainText.h"
#include "engine/ui/widgets/Text.h"
#include "game/localization/LabelTexts.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/TranslationService.h"

namespace TamberTranslation {
namespace {

using Field = std::string TextLanguage::*;
// Maps a Lang to its member, so the order must be that of the enum; TextOf, Awake and Reflect all
// index it that way.
constexpr Field kFields[kLanguageCount] = {
    &TextLanguage::_textRU, &TextLanguage::_textENG, &TextLanguage::_textES, &TextLanguage::_textDE,
    &TextLanguage::_textCN, &TextLanguage::_textTR,  &TextLanguage::_textJP, &TextLanguage::_textID,
    &TextLanguage::_textFR, &TextLanguage::_textHI,  &TextLanguage::_textAR,
};

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, or the loop would not end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives code points: "Да"
// is 4 bytes and counts as 2.
std::size_t Utf8Length(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Only the ends are trimmed: "\n\nA\nB\n" gives "A\nB". Text made of line feeds alone gives an
// empty string through the early return, which also keeps npos out of the length sum.
std::string TrimLineFeeds(std::string_view text) {
    const std::size_t first = text.find_first_not_of('\n');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of('\n') - first + 1));
}

// "x2" has a letter, "100%" has none. Any byte of a non-ASCII character counts, so a non-ASCII
// symbol passes as well.
bool HasLetter(std::string_view text) {
    // Every script but Latin is outside ASCII; ASCII letters count, the rest does not.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    });
}

void TextLanguage::Reflect(engine::TypeBuilder<TextLanguage>& t) {
    t.Field("labelId", &TextLanguage::labelId);
    for (const LanguageInfo& l : Languages())
        t.Field(std::string("_text") + l.code, kFields[static_cast<int>(l.lang)]);
    t.Field("translated", &TextLanguage::translated)
        .Method("RefreshText", &TextLanguage::RefreshText)
        .Method("DisplayRU", &TextLanguage::DisplayRU)
        .Method("DisplayENG", &TextLanguage::DisplayENG)
        .Method("DisplayCN", &TextLanguage::DisplayCN);
}

std::string& TextLanguage::TextOf(Lang lang) {
    return this->*kFields[static_cast<int>(lang)];
}
const std::string& TextLanguage::TextOf(Lang lang) const {
    return this->*kFields[static_cast<int>(lang)];
}

engine::Text* TextLanguage::RichLabel() const {
    for (engine::Text* t : GetComponents<engine::Text>())
        if (t->UsesRichText()) return t;
    return nullptr;
}

engine::Text* TextLanguage::LegacyLabel() const {
    for (engine::Text* t : GetComponents<engine::Text>())
        if (!t->UsesRichText()) return t;
    return nullptr;
}

void TextLanguage::Awake() {
    if (labelId.empty()) return;
    const LabelTexts* table = LabelTexts::Shipped();
    const LanguageTexts* texts = table ? table->Find(labelId) : nullptr;
    if (!texts) {
        engine::Log::Warning("TextLanguage on {}: no texts for label id \"{}\"", gameObject()->name,
                             labelId);
        // The texts the component already had stay in use when the table or the id is not found.
        return;
    }
    // All eleven are overwritten, including by empty entries of the table.
    for (int i = 0; i < kLanguageCount; ++i) this->*kFields[i] = (*texts)[i];
}

void TextLanguage::OnEnable() {
    // Without a manager in the scene the label keeps the text it was given.
    if (LanguageManager::Instance) RefreshText();
}

void TextLanguage::RefreshText() {
    // The UI draws every label with one font chain that covers all eleven scripts, so there
    // is no per-language font to set here.
    const std::optional<Lang> lang = LanguageOfCode(LanguageManager::GetLanguage());
    ChangeTextTo(TextOf(lang.value_or(Lang::ENG)));
}

// Sets the first label of each kind, as either or both may be on the object. The lookup is
// repeated on each call, so labels added or removed at run time are taken into account.
void TextLanguage::ChangeTextTo(const std::string& text) {
    if (engine::Text* rich = RichLabel()) rich->text = text;
    if (engine::Text* legacy = LegacyLabel()) legacy->text = text;
}

// Without a label the result is empty, even if translations are set. With an empty label the first
// non-empty text of English, Chinese and Russian is used, in that order.
std::string TextLanguage::GetDefaultText() const {
    const engine::Text* label = RichLabel();
    if (!label) label = LegacyLabel();
    if (!label) return {};
    if (label->text.empty()) {
        for (const std::string* s : {&_textENG, &_textCN, &_textRU})
            if (!s->empty()) return *s;
        return {};
    }
    return TrimLineFeeds(label->text);
}

void TextLanguage::SetTranslation(Lang lang, const std::string& text) {
    // An empty result neither wipes an existing text nor marks the component as translated.
    if (text.empty()) return;
    TextOf(lang) = text;
    translated = true;
}

void TextLanguage::FirstSetup() {
    _textENG = GetDefaultText();
    // A label with nothing to translate, such as a number, needs no component, so it removes
    // itself.
    if (_textENG.empty() || !HasLetter(_textENG)) Destroy(this);
}

// All three texts must be present, even with the flag set. Without the flag the lengths must be
// close: "Играть" (6) and "Play" (4) differ by 2/6 = 0.33, under 0.5; a Chinese text of 2
// characters differs from 6 by 4/6 = 0.67, under 0.8, so the result is true. With 1 character it
// is 0.83 and false.
bool TextLanguage::IsTranslated() const {
    const auto r = static_cast<float>(Utf8Length(_textRU));
    const auto e = static_cast<float>(Utf8Length(_textENG));
    const auto c = static_cast<float>(Utf8Length(_textCN));
    if (r == 0.0f || e == 0.0f || c == 0.0f) return false;
    if (translated) return true;
    return std::abs(r - e) / std::max(r, e) < 0.5f && std::abs(r - c) / std::max(r, c) < 0.8f;
}

// English cannot be its own source, so it is made from Russian. If the chosen source is empty, the
// text on the label stands in.
std::string TextLanguage::SourceTextFor(Lang lang) const {
    const std::string& from = lang == Lang::ENG ? _textRU : _textENG;
    return from.empty() ? GetDefaultText() : from;
}

void TextLanguage::StartTranslationProcessTo(Lang lang) {
    StartCoroutine(TranslateRoutine(lang));
}

engine::Routine TextLanguage::TranslateRoutine(Lang lang) {
    // Line feeds travel as a marker the service leaves alone.
    std::string source = SourceTextFor(lang);
    ReplaceAll(source, "\n", "*%*");
    const std::shared_ptr<engine::HttpRequest> request =
        TranslationService::Current().Request(InfoOf(lang).serviceCode, source);
    // A named wait holding a plain pointer: the request lives in this frame until the end.
    const engine::WaitUntil replied{[r = request.get()] { return r->done(); }};
    co_await replied;
    const engine::HttpResponse& reply = request->response();
    // Both failure exits leave the stored text as it was, so FillMissingTexts can recognise a
    // failure by the text still being empty.
    if (!reply.ok) {
        engine::Log::Info("ERROR:" + reply.error);
        engine::Log::Error("ERROR:" + reply.error);
        co_return;
    }
    std::optional<std::string> text = TranslationService::DecodeReply(reply.body);
    if (!text) {
        engine::Log::Error("ERROR: the translation reply for {} has an unknown shape", labelId);
        co_return;
    }
    ReplaceAll(*text, "*%*", "\n");
    engine::Log::Info("Text was::::" + source + " \n Transalted::::" + *text);
    SetTranslation(lang, TranslationService::StripMarkup(*text));
}

// Cuts the text at the first quote, comma, quote sequence: Hello","en becomes Hello. Text without
// it is returned whole.
std::string TextLanguage::FixString(const std::string& text) {
    const std::size_t at = text.find("\",\"");
    return at == std::string::npos ? text : text.substr(0, at);
}

// The order Russian, English, Chinese is part of the format. Outer line feeds are removed from
// each text before joining.
std::string TextLanguage::GetAllLanguagesStringToFile() const {
    return TrimLineFeeds(_textRU) + SplitSimbolToFile + TrimLineFeeds(_textENG) +
           SplitSimbolToFile + TrimLineFeeds(_textCN);
}

void TextLanguage::DelayedRefreshToUIFont(std::string text) {
    // A second call while one is pending would add a second label over the first.
    if (_FONTProcessing.IsRunning()) return;
    _FONTProcessing = StartCoroutine(RefreshToUIFontRoutine(std::move(text)));
}

engine::Routine TextLanguage::RefreshToUIFontRoutine(std::string text) {
    if (isInRefreshFONT) co_return;
    co_await engine::NextFrame{};
    isInRefreshFONT = true;
    float maxSize = 50.0f;
    if (engine::Text* rich = RichLabel()) {
        // A best-fit label of size 30 gives 37.5, floored to 37 below; without best fit the size
        // stays 50.
        if (rich->bestFit) maxSize = 1.25f * rich->fontSize;
        Destroy(rich);
    }
    co_await engine::NextFrame{};
    auto* legacy = gameObject()->AddComponent<engine::PlainText>();
    legacy->alignment = engine::TextAnchor::MiddleCenter;
    legacy->bestFit = true;
    legacy->fontSize = std::floor(maxSize);
    // Must follow AddComponent, since ChangeTextTo writes only to labels it finds on the object.
    ChangeTextTo(text);
    _FONTProcessing = {};
}

}  // namespace TamberTranslation

ENGINE_REGISTER(TamberTranslation::TextLanguage)
