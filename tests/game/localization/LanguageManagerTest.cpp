// The display language: the first start's choice from the device language, the stored code
// and what labels, pictures, buttons and name tags show for it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/ui/widgets/Image.h"
#include "game/localization/ImageLanguage.h"
#include "game/localization/LanguageBtn.h"
#include "game/localization/LanguagePickPanel.h"
#include "game/localization/NameTag.h"
#include "tests/game/localization/LocalizationWorld.h"

namespace localizationtest {
namespace {

using engine::Prefs;
using TamberTranslation::Lang;
using TamberTranslation::LanguageManager;

// Every test starts with no stored language, because the world deletes the "Language" key and
// resets Application when it is built and again when it goes. A test that needs an earlier choice
// must write the key itself.
class Localization : public ::testing::Test {
protected:
    LocalizationWorld world;
    engine::LogCapture log;
};

// CodeForSystemLanguage takes the language's English name, not a code. Each row gives that name,
// two permissions and the expected code: Japanese without allowJA falls back to ENG and with it
// gives JP, while Russian needs neither flag. A name with no language here, or an empty one, also
// gives ENG.
TEST_F(Localization, SystemLanguageGivesTheFirstAllowedMatchElseEnglish) {
    LanguageManager* m = world.Manager();
    struct Case {
        const char* system;
        bool allowJA, allowCN;
        const char* code;
    } cases[] = {
        {"Japanese", false, false, "ENG"}, {"Japanese", true, false, "JP"},
        {"Portuguese", true, true, "ENG"}, {"Chinese", false, false, "ENG"},
        {"Chinese", false, true, "CN"},    {"Chinese Traditional", false, true, "CN"},
        {"Russian", false, false, "RU"},   {"Indonesian", false, false, "ID"},
        {"Hindi", false, false, "ENG"},    {"Arabic", false, false, "ENG"},
        {"", false, false, "ENG"},
    };
    // Both flags are set for every row, so no row inherits a permission from the one before.
    for (const Case& c : cases) {
        m->allowJA = c.allowJA;
        m->allowCN = c.allowCN;
        EXPECT_EQ(m->CodeForSystemLanguage(c.system), c.code) << c.system;
    }
    // Hindi gave ENG in the table above while this flag was untouched. The same manager now gives
    // HI, so the flag is read at the call and not fixed at creation.
    m->allowHI = true;
    EXPECT_EQ(m->CodeForSystemLanguage("Hindi"), "HI");
}

// Plays three starts in one test by creating managers: one with nothing stored, one beside a
// living manager, and one after the first was destroyed.
TEST_F(Localization, FirstStartStoresTheDeviceLanguageAndALaterStartKeepsTheStoredOne) {
    // Has to come before the manager is made, since the manager chooses and stores the language at
    // its creation.
    engine::Application::SetSystemLanguageCode("de");
    // The label exists before the manager, so the refresh at the first start has something to
    // change. No frame runs before the text is checked.
    TamberTranslation::TextLanguage* label = world.Localized("Play");
    world.Manager();
    EXPECT_EQ(Prefs::GetString("Language"), "DE");
    EXPECT_EQ(label->RichLabel()->text, "DE Play") << "the first start refreshed the scene";

    // A second manager while the first lives changes nothing; a stored choice is never
    // overwritten by the device language.
    Prefs::SetString("Language", "TR");
    LanguageManager* second = world.Manager();
    EXPECT_NE(LanguageManager::Instance.Get(), second);
    EXPECT_EQ(Prefs::GetString("Language"), "TR");
    // Destroyed at once, so that Instance is already empty on the next line and the following
    // Manager() counts as a start. The device language is still "de" there, so reading TR
    // afterwards shows that the stored code won.
    engine::Object::DestroyImmediate(LanguageManager::Instance->gameObject());
    EXPECT_FALSE(LanguageManager::Instance);
    world.Manager();
    EXPECT_EQ(Prefs::GetString("Language"), "TR");
}

// Uses one rich and one plain label. The rich one has a text for every language, the plain one
// only French and English, which separates an empty text from an unknown code.
TEST_F(Localization, LabelsShowTheirLanguageAndCodesOutsideTheTableShowEnglish) {
    TamberTranslation::TextLanguage* rich = world.Localized("Garage");
    engine::Text* plain = world.Label("", true);
    auto* plainLanguage = plain->gameObject()->AddComponent<TamberTranslation::TextLanguage>();
    plainLanguage->_textFR = "Garage (FR)";
    plainLanguage->_textENG = "Garage (ENG)";
    LanguageManager* m = world.Manager();
    world.rt.Frame(1.0f / 60.0f);

    m->ChangeLanguageToFR();
    EXPECT_EQ(Prefs::GetString("Language"), "FR");
    EXPECT_EQ(rich->RichLabel()->text, "FR Garage");
    EXPECT_EQ(plain->text, "Garage (FR)") << "a plain label is served too";
    // The plain label has no Arabic text and goes blank. English stands in only when the stored
    // code itself is unknown, as with PT below.
    m->ChangeLanguageToAR();
    EXPECT_EQ(rich->RichLabel()->text, "AR Garage");
    EXPECT_EQ(plain->text, "") << "an empty text stays empty, no fallback";

    // Writing the key directly goes around the ChangeLanguageTo methods, so the refresh is asked
    // for by hand.
    Prefs::SetString("Language", "PT");  // written by another build
    m->RefreshAll();
    EXPECT_EQ(rich->RichLabel()->text, "ENG Garage");
    EXPECT_EQ(plain->text, "Garage (ENG)");
    // The two queries differ for an unknown code: IsEnglish is false for the stored PT, although
    // CurrentLang answers ENG as the fallback. They can't stand in for each other.
    EXPECT_TRUE(LanguageManager::IsEnglish() == false);
    EXPECT_EQ(LanguageManager::CurrentLang(), Lang::ENG);
}

TEST_F(Localization, ALabelIdTakesItsElevenTextsFromTheShippedTable) {
    // Stored before the manager exists, so its start keeps JP and doesn't consult the device
    // language.
    Prefs::SetString("Language", "JP");
    engine::Text* label = world.Label("");
    auto* t = label->gameObject()->AddComponent<TamberTranslation::TextLanguage>();
    t->labelId = "menu.settings";
    t->Awake();  // the id is read at creation; a scene file sets it before
    world.Manager();
    world.rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(label->text, "設定");
    // The id fills the texts of the other languages too, not just the one on display.
    EXPECT_EQ(t->_textRU, "Настройки");
    EXPECT_EQ(t->_textAR, "الإعدادات");

    auto* unknown =
        world.Label("keep")->gameObject()->AddComponent<TamberTranslation::TextLanguage>();
    // An id that isn't in the table leaves the texts set by the scene alone and logs one warning
    // with the id in it.
    unknown->labelId = "no.such.label";
    unknown->_textJP = "scene text";
    unknown->Awake();
    EXPECT_EQ(unknown->_textJP, "scene text");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no.such.label"), 1);
}

// Follows one picture through a chain of switches, where each step starts from the sprite the last
// one left. A switch that finds no picture therefore shows up as the earlier flag staying.
TEST_F(Localization, PicturesChangeForTheEightLanguagesThatHaveThem) {
    auto* image = engine::GameObject::Create("Flag")->AddComponent<engine::Image>();
    image->sprite = "flag_start";
    auto* pictures = image->gameObject()->AddComponent<TamberTranslation::ImageLanguage>();
    pictures->_RU_Sprite = "flag_ru";
    pictures->_CN_Sprite = "flag_cn";
    pictures->_ENG_Sprite = "flag_eng";
    LanguageManager* m = world.Manager();
    m->ChangeLanguageToCN();
    EXPECT_EQ(image->sprite, "flag_cn");
    m->ChangeLanguageToFR();
    EXPECT_EQ(image->sprite, "flag_cn") << "French has no picture: the shown one stays";
    m->ChangeLanguageToRU();
    EXPECT_EQ(image->sprite, "flag_ru");
    // An unknown code is handled differently here than in labels: the picture stays flag_ru and
    // doesn't go to flag_eng, though that one is set.
    Prefs::SetString("Language", "XX");
    m->RefreshAll();
    EXPECT_EQ(image->sprite, "flag_ru");
    m->ChangeLanguageToDE();
    EXPECT_EQ(image->sprite, "flag_ru") << "a language without its picture does not blank it";
    m->ChangeLanguageToENG();
    EXPECT_EQ(image->sprite, "flag_eng");
}

// A click runs through the whole chain: the button stores its code, the manager raises
// onChangeLang, and the panel hides the object that holds the buttons.
TEST_F(Localization, ButtonsShowOnlyAllowedLanguagesAndClickingOneSwitchesAndHidesThePanel) {
    LanguageManager* m = world.Manager();
    engine::GameObject* buttons = engine::GameObject::Create("Buttons");
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<LanguagePickPanel>();
    panel->langButtonsGO = buttons;
    auto* hindi = engine::GameObject::Create("HI", buttons->transform())
                      ->AddComponent<TamberTranslation::LanguageBtn>();
    hindi->SetHI = true;
    auto* spanish = engine::GameObject::Create("ES", buttons->transform())
                        ->AddComponent<TamberTranslation::LanguageBtn>();
    spanish->SetES = true;
    int changes = 0;
    // Added after the manager was made, so the count covers the click alone.
    m->onChangeLang.Add([&] { ++changes; });
    // The buttons check their permission during this frame. Hindi switches its own object off,
    // Spanish needs no flag and stays.
    world.rt.Frame(1.0f / 60.0f);
    EXPECT_FALSE(hindi->gameObject()->activeSelf()) << "allowHI is off by default";
    EXPECT_TRUE(spanish->gameObject()->activeSelf());

    panel->OnClick_ShowPanel();
    EXPECT_TRUE(buttons->activeSelf());
    spanish->OnClick_SetLanguage();
    EXPECT_EQ(Prefs::GetString("Language"), "ES");
    EXPECT_FALSE(buttons->activeSelf()) << "a change hides the panel";
    EXPECT_EQ(changes, 1);
}

// With no manager the button can't ask what is allowed, so it stays visible, and a click stores
// nothing.
TEST_F(Localization, AButtonWithoutAManagerIsSkippedWithALog) {
    auto* button = engine::GameObject::Create("RU")->AddComponent<TamberTranslation::LanguageBtn>();
    button->SetRU = true;
    world.rt.Frame(1.0f / 60.0f);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no LanguageManager"), 1);
    button->OnClick_SetLanguage();
    // Asks for the key itself, which the world deleted at the start, so even an empty stored value
    // would be noticed.
    EXPECT_FALSE(Prefs::HasKey("Language"));
}

// The fallback differs from that of labels: a stored code other than ENG or CN gives the Russian
// name, so DE reads "Наклон" even though an English name exists.
TEST_F(Localization, NameTagsReadEnglishChineseOrElseRussian) {
    auto* tag = engine::GameObject::Create("Tilt")->AddComponent<TamberTranslation::NameTag>();
    tag->NameRU = "Наклон";
    tag->NameENG = "Tilt";
    tag->NameCN = "倾斜";
    EXPECT_EQ(tag->GetName(), "Tilt") << "English when nothing is stored";
    for (auto [code, name] : {std::pair{"CN", "倾斜"}, {"DE", "Наклон"}, {"RU", "Наклон"}}) {
        Prefs::SetString("Language", code);
        EXPECT_EQ(tag->GetName(), name) << code;
    }
}

// An empty result must neither wipe the text that is there nor mark the label as translated.
// Localized fills its texts through TextOf, which leaves the translated flag false.
TEST_F(Localization, EmptyTranslationsChangeNothing) {
    TamberTranslation::TextLanguage* t = world.Localized("Buy");
    t->SetTralsationES("");
    EXPECT_EQ(t->_textES, "ES Buy");
    EXPECT_FALSE(t->translated);
    t->SetTralsationES("Comprar");
    EXPECT_EQ(t->_textES, "Comprar");
    EXPECT_TRUE(t->translated);
}

// The code is accepted in lower case and stored in capitals, without any manager in the scene. A
// refused code returns false and keeps the earlier choice, here HI.
TEST_F(Localization, CommandLineLanguageIsStoredAndAnUnknownCodeNamesTheKnownOnes) {
    EXPECT_TRUE(TamberTranslation::ChooseLanguageFromCommandLine("hi"));
    EXPECT_EQ(Prefs::GetString("Language"), "HI");
    EXPECT_FALSE(TamberTranslation::ChooseLanguageFromCommandLine("xx"));
    EXPECT_EQ(Prefs::GetString("Language"), "HI");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "known codes are RU, ENG, ES, DE, CN, TR, JP, ID, FR, HI, AR"),
              1);
}

}  // namespace
}  // namespace localizationtest

namespace localizationtest {
namespace {

// The conversion is a routine spread over frames: it replaces the rich text component with a plain
// one on the same object and carries bestFit over.
TEST(LabelConversion, ARichLabelBecomesAPlainBestFitLabelOnce) {
    LocalizationWorld world;
    engine::Text* rich = world.Label("<b>old</b>");
    rich->bestFit = true;
    rich->fontSize = 40.0f;
    auto* t = rich->gameObject()->AddComponent<TamberTranslation::TextLanguage>();
    t->DelayedRefreshToUIFont("<new>");
    t->DelayedRefreshToUIFont("second");  // the first conversion is still pending: ignored
    // Four frames are enough for the routine to finish, which the last check confirms.
    for (int i = 0; i < 4; ++i) world.rt.Frame(1.0f / 60.0f);
    const auto labels = t->GetComponents<engine::Text>();
    // One component left means the rich label is gone and the ignored second call added nothing.
    // The checks below also need this entry to exist.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_FALSE(labels[0]->UsesRichText());
    EXPECT_EQ(labels[0]->text, "<new>") << "shown as written";
    EXPECT_TRUE(labels[0]->bestFit);
    // The rich label was set to 40, and 40 x 1.25 = 50.
    EXPECT_EQ(labels[0]->fontSize, 50.0f) << "1.25 x the rich label's largest size";
    EXPECT_EQ(labels[0]->alignment, engine::TextAnchor::MiddleCenter);
    // This flag stays true after the routine has ended, so it doesn't tell whether a conversion is
    // running; _FONTProcessing does.
    EXPECT_TRUE(t->isInRefreshFONT);
    EXPECT_FALSE(t->_FONTProcessing.IsRunning());
}

}  // namespace
}  // namespace localizationtest
