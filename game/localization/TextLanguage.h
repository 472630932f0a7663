#pragma once
// TextLanguage: a label's text in all eleven languages. It puts the current language's text on
// the label of its object (rich-text or plain) on the first frame, whenever it is enabled and
// whenever the language changes. With `labelId` set, the eleven texts come from the shipped
// LabelTexts table; the fields can also be set in the scene or by the translation tools.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/localization/Languages.h"

namespace engine {
class Text;
}

namespace TamberTranslation {

class TextLanguage : public engine::Behaviour {
    ENGINE_TYPE(TextLanguage, engine::Behaviour)

    static constexpr const char* SplitSimbolToFile = "|";

    std::string labelId;  // key in LabelTexts; empty = the texts below as set
    std::string _textRU;
    std::string _textENG;
    std::string _textES;
    std::string _textDE;
    std::string _textCN;
    std::string _textTR;
    std::string _textJP;
    std::string _textID;
    std::string _textFR;
    std::string _textHI;
    std::string _textAR;
    engine::RoutineHandle _FONTProcessing;
    bool isInRefreshFONT = false;
    bool translated = false;  // some text was filled by translation

    std::string& TextOf(Lang lang);
    const std::string& TextOf(Lang lang) const;

    void RefreshText();
    void ChangeTextTo(const std::string& text);
    std::string GetDefaultText() const;

    void SetTralsationRU(const std::string& text) { SetTranslation(Lang::RU, text); }
    void SetTralsationENG(const std::string& text) { SetTranslation(Lang::ENG, text); }
    void SetTralsationES(const std::string& text) { SetTranslation(Lang::ES, text); }
    void SetTralsationDE(const std::string& text) { SetTranslation(Lang::DE, text); }
    void SetTralsationCN(const std::string& text) { SetTranslation(Lang::CN, text); }
    void SetTralsationTR(const std::string& text) { SetTranslation(Lang::TR, text); }
    void SetTralsationJP(const std::string& text) { SetTranslation(Lang::JP, text); }
    void SetTralsationID(const std::string& text) { SetTranslation(Lang::ID, text); }
    void SetTralsationFR(const std::string& text) { SetTranslation(Lang::FR, text); }
    void SetTralsationHI(const std::string& text) { SetTranslation(Lang::HI, text); }
    void SetTralsationAR(const std::string& text) { SetTranslation(Lang::AR, text); }
    // An empty text changes nothing.
    void SetTranslation(Lang lang, const std::string& text);

    // Authoring: show one language's text without changing the current language.
    void DisplayRU() { ChangeTextTo(_textRU); }
    void DisplayENG() { ChangeTextTo(_textENG); }
    void DisplayCN() { ChangeTextTo(_textCN); }
    // Authoring: replaces a rich-text label by a plain one with best fit, then shows `text`.
    void DelayedRefreshToUIFont(std::string text);

    // --- Translation tools ---
    // _textENG from the label; a label without letters loses this component.
    void FirstSetup();
    bool IsTranslated() const;
    // The text a translation into `lang` starts from.
    std::string SourceTextFor(Lang lang) const;
    void StartTranslationProcessTo(Lang lang);
    void StartTranslationProcessToENG() { StartTranslationProcessTo(Lang::ENG); }
    void StartTranslationProcessToRU() { StartTranslationProcessTo(Lang::RU); }
    void StartTranslationProcessToCN() { StartTranslationProcessTo(Lang::CN); }
    void StartTranslationProcessToTR() { StartTranslationProcessTo(Lang::TR); }
    void StartTranslationProcessToJP() { StartTranslationProcessTo(Lang::JP); }
    void StartTranslationProcessToES() { StartTranslationProcessTo(Lang::ES); }
    void StartTranslationProcessToDE() { StartTranslationProcessTo(Lang::DE); }
    void StartTranslationProcessToID() { StartTranslationProcessTo(Lang::ID); }
    void StartTranslationProcessToFR() { StartTranslationProcessTo(Lang::FR); }
    void StartTranslationProcessToHI() { StartTranslationProcessTo(Lang::HI); }
    void StartTranslationProcessToAR() { StartTranslationProcessTo(Lang::AR); }
    // The part before the first quote-comma-quote.
    static std::string FixString(const std::string& text);
    // RU|ENG|CN, each without line feeds at its ends.
    std::string GetAllLanguagesStringToFile() const;

    engine::Text* RichLabel() const;
    engine::Text* LegacyLabel() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override { RefreshText(); }

private:
    engine::Routine TranslateRoutine(Lang lang);
    engine::Routine RefreshToUIFontRoutine(std::string text);
};

// Helpers shared by the translation tools.
std::size_t Utf8Length(std::string_view text);
std::string TrimLineFeeds(std::string_view text);
// Whether the text has a letter (digits, spaces and ASCII punctuation are not letters).
bool HasLetter(std::string_view text);

}  // namespace TamberTranslation
