// The translation tool against a fake GET: which labels take part, how the texts are batched,
// how replies are checked before anything is stored, and the export for outside translators.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/localization/DoNotTranslate.h"
#include "game/localization/TranslationsCollector.h"
#include "tests/game/localization/TranslatorWorld.h"

namespace localizationtest {
namespace {

using TamberTranslation::GameTranslator;
using TamberTranslation::TextLanguage;
using TamberTranslation::TranslationService;

// The tests replace the service's get function, so no request leaves the process. Each requested
// address lands in urls in the order asked, which lets a test check both how many requests went
// out and what they carried.
class Translator : public ::testing::Test {
protected:
    // A fake service that answers "ru:" + each apostrophe-separated piece, and records what
    // was asked. `extraPiece` makes a batch's answer one piece too long.
    void FakeService(bool extraPiece = false, std::string markup = "") {
        // The function writes to urls through this, so it may run only while the fixture is alive.
        TranslationService::Current().get = [this, extraPiece, markup](const std::string& url,
                                                                       float) {
            urls.push_back(url);
            const std::string q = QueryValue(url, "q");
            std::string translated;
            std::size_t from = 0;
            // The loop has no end condition; it stops after the piece that has no apostrophe
            // behind it. "Play'Shop" becomes "ru:Play'ru:Shop", and for the last piece substr
            // simply takes the rest of the text.
            for (std::size_t at;; from = at + 1) {
                at = q.find('\'', from);
                translated += markup + "ru:" + q.substr(from, at - from);
                if (at == std::string::npos) break;
                translated += '\'';
            }
            // Only a text with an apostrophe, that is a batch, gets the surplus piece. Texts sent
            // alone are answered correctly, so the retry after a bad batch can succeed.
            if (extraPiece && q.find('\'') != std::string::npos) translated += "'ru:extra";
            engine::HttpResponse r;
            r.ok = true;
            r.status = 200;
            r.body = ServiceReply(translated, q);
            // The request is already finished when it is handed back, so no test waits on a
            // network or a timeout.
            return std::make_shared<engine::FinishedHttpRequest>(r);
        };
    }
    // Null means that the tool attached no component, which the tests use as the sign that a label
    // was passed over.
    TextLanguage* LanguageOf(engine::GameObject* go) { return go->GetComponent<TextLanguage>(); }

    TranslatorWorld world;
    engine::LogCapture log;
    std::vector<std::string> urls;
};

TEST_F(Translator, ThreeHundredTwentyTextsGoOutInBatchesOf150And150And20) {
    GameTranslator& t = *world.translator;
    for (int i = 0; i < 320; ++i) t.textTranaltions.push_back({{}, "t" + std::to_string(i)});
    using Batches = std::vector<std::pair<std::size_t, std::size_t>>;
    // Each pair is a half-open range, first included and end excluded, so the end of one batch is
    // the start of the next.
    EXPECT_EQ(t.PlanBatches(), (Batches{{0, 150}, {150, 300}, {300, 320}}));

    // The request length caps a batch too, and every request stays within it.
    TranslationService::Current().settings.maxUrlLength = 300;
    std::string error;
    // The limit covers the whole address, including the host and the percent-encoding, so far
    // fewer than 150 texts fit into one batch.
    const Batches capped = t.PlanBatches();
    EXPECT_GT(capped.size(), 3u);
    // Following next through the ranges proves that no text is skipped or sent twice, and that the
    // last batch ends at 320.
    std::size_t next = 0;
    for (const auto& [first, end] : capped) {
        EXPECT_EQ(first, next);
        next = end;
        const auto url =
            TranslationService::Current().BuildUrl("ru", t.BatchSource(first, end), error);
        ASSERT_TRUE(url);
        EXPECT_LE(url->size(), 300u);
    }
    EXPECT_EQ(next, 320u);

    // A text holding the separator travels alone.
    TranslationService::Current().settings.maxUrlLength = 4000;
    // In a joined batch the apostrophe in "don't" would look like a separator and shift every text
    // after it by one place, so the plan closes the batch before it and opens a new one behind it.
    t.textTranaltions = {{{}, "a"}, {{}, "b"}, {{}, "don't"}, {{}, "c"}};
    EXPECT_EQ(t.PlanBatches(), (Batches{{0, 2}, {2, 3}, {3, 4}}));
    EXPECT_EQ(t.BatchSource(0, 2), "a'b");
}

TEST_F(Translator, OnlyShortSingleLineUntranslatedLabelsAreSentAndTheRestIsSortedOut) {
    FakeService();
    // The two lengths sit on either side of the limit: 99 characters are still sent, 100 are left
    // for manual translation.
    const std::string text99(99, 'x'), text100(100, 'x');
    std::vector<engine::GameObject*> objects =
        world.Labels({"Play", text99, text100, "123", "Line one\nline two", "Line one\\nline two",
                      "Skip me", "Done"});
    objects[6]->AddComponent<TamberTranslation::DoNotTranslate>();
    // This label already has its Russian, English and Chinese texts, so it must be neither sent
    // nor overwritten.
    auto* done = objects[7]->AddComponent<TextLanguage>();
    done->_textRU = "Готово";
    done->_textENG = "Done";
    done->_textCN = "完成";
    // An object without a text component is counted among the 9 fetched objects but takes no
    // further part.
    objects.push_back(engine::GameObject::Create("Not a label"));

    ASSERT_TRUE(world.RunUntilDone(world.translator->StartTranslationProcess(objects)));
    ASSERT_EQ(urls.size(), 1u) << "one batch for the two short texts";
    EXPECT_EQ(QueryValue(urls[0], "q"), "Play'" + text99);
    EXPECT_EQ(LanguageOf(objects[0])->_textRU, "ru:Play");
    EXPECT_EQ(LanguageOf(objects[0])->_textENG, "Play");
    EXPECT_EQ(LanguageOf(objects[1])->_textRU, "ru:" + text99);
    EXPECT_TRUE(LanguageOf(objects[1])->translated);

    const auto& manual = world.translator->_requireManualTranslation;
    // The list keeps the order of the objects passed in. These labels do receive a TextLanguage
    // component, unlike the ones skipped below, but its Russian text stays empty.
    ASSERT_EQ(manual.size(), 3u);
    EXPECT_EQ(manual[0].Get(), LanguageOf(objects[2])) << "100 characters is too long";
    EXPECT_EQ(manual[1].Get(), LanguageOf(objects[4])) << "a real line feed";
    EXPECT_EQ(manual[2].Get(), LanguageOf(objects[5])) << "an escaped line feed";
    EXPECT_TRUE(LanguageOf(objects[2])->_textRU.empty());

    EXPECT_EQ(LanguageOf(objects[3]), nullptr) << "\"123\" has no letter to translate";
    EXPECT_EQ(LanguageOf(objects[6]), nullptr) << "DoNotTranslate labels are left alone";
    EXPECT_EQ(done->_textRU, "Готово");
    EXPECT_EQ(world.translator->LabelText, "Fetch: DONE");
    EXPECT_TRUE(log.Contains("Fetched 9 game objects, TextLanugages:==> 2"));
}

// Pieces are matched to labels by position, so three texts answered by four pieces cannot be
// assigned. The whole reply is dropped and each text is asked for again, which makes 1 + 3 = 4
// requests.
TEST_F(Translator, AMisalignedReplyStoresNothingAndTheTextsGoOneByOne) {
    FakeService(/*extraPiece=*/true, /*markup=*/"<b>");
    std::vector<engine::GameObject*> objects = world.Labels({"Garage", "Shop", "Race"});
    ASSERT_TRUE(world.RunUntilDone(world.translator->StartTranslationProcess(objects)));
    ASSERT_EQ(urls.size(), 4u) << "the batch, then each text alone";
    EXPECT_EQ(QueryValue(urls[1], "q"), "Garage");
    const char* expected[] = {"ru:Garage", "ru:Shop", "ru:Race"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(LanguageOf(objects[i])->_textRU, expected[i]) << "markup stripped, aligned";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "came back in 4 pieces"), 1);
}

TEST_F(Translator, ErrorsAndRepliesOfAnotherShapeStoreNothing) {
    // The cases are a failed request, JSON cut off in the middle, a web page sent with status 200,
    // an empty array, and valid JSON with numbers where the text should be.
    struct Case {
        bool ok;
        std::string body;
    } cases[] = {{false, "<html>503</html>"},
                 {true, "[[[\""},
                 {true, "<html>captcha</html>"},
                 {true, "[]"},
                 {true, "[[[1,2]]]"}};
    for (const Case& c : cases) {
        // The function holds a reference to the current case, so it must be replaced in every
        // round and not be called after the loop.
        TranslationService::Current().get = [&c](const std::string&, float) {
            engine::HttpResponse r;
            r.ok = c.ok;
            r.status = c.ok ? 200 : 503;
            r.error = c.ok ? "" : "HTTP status 503";
            r.body = c.body;
            return std::make_shared<engine::FinishedHttpRequest>(r);
        };
        // New labels in each round keep a text stored by one case from being mistaken for a result
        // of the next.
        std::vector<engine::GameObject*> objects = world.Labels({"Wheels", "Paint"});
        // Clearing the capture ties the error counted below to this case alone.
        log.Clear();
        ASSERT_TRUE(world.RunUntilDone(world.translator->StartTranslationProcess(objects)));
        for (engine::GameObject* go : objects) {
            EXPECT_TRUE(LanguageOf(go)->_textRU.empty()) << c.body;
            EXPECT_FALSE(LanguageOf(go)->translated) << c.body;
        }
        EXPECT_GE(log.Count(engine::LogLevel::Error, "ERROR:"), 1) << c.body;
    }
}

// A line feed travels as the marker "*%*" and is turned back on return, while markup in the reply
// is dropped. German is translated from the English text, but English itself from the Russian one.
TEST_F(Translator, OneLabelTranslatesItselfKeepingItsLineFeeds) {
    std::string asked;
    TranslationService::Current().get = [&asked](const std::string& url, float) {
        asked = QueryValue(url, "q");
        engine::HttpResponse r{true, 200, ServiceReply("Erste Zeile*%*zweite <i>Zeile</i>", asked),
                               ""};
        return std::make_shared<engine::FinishedHttpRequest>(r);
    };
    TextLanguage* t = world.Localized("Label");
    t->_textENG = "First line\nsecond line";
    t->StartTranslationProcessToDE();
    // One frame is enough because the faked request is finished from the start.
    world.rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(asked, "First line*%*second line");
    EXPECT_EQ(t->_textDE, "Erste Zeile\nzweite Zeile");
    EXPECT_TRUE(t->translated);
    EXPECT_EQ(t->SourceTextFor(TamberTranslation::Lang::ENG), "RU Label") << "English from Russian";
}

TEST_F(Translator, TranslatedMeansTheLengthsAgreeOrATranslationWasStored) {
    // The fields r, e and c are the lengths of the Russian, English and Chinese texts. An empty
    // text fails even with the flag set; otherwise the flag is enough, and without it the lengths
    // must be in proportion: 3 Chinese characters pass against 10 and 12, but 1 against 10 and 10
    // does not.
    struct Case {
        int r, e, c;
        bool translated, expected;
    } cases[] = {{10, 12, 3, false, true}, {10, 25, 3, false, false}, {10, 25, 3, true, true},
                 {0, 12, 3, true, false},  {10, 10, 1, false, false}, {10, 10, 10, false, true}};
    TextLanguage* t = world.Localized("x");
    for (const Case& c : cases) {
        t->_textRU = std::string(c.r, 'r');
        t->_textENG = std::string(c.e, 'e');
        t->_textCN = std::string(c.c, 'c');
        t->translated = c.translated;
        EXPECT_EQ(t->IsTranslated(), c.expected) << c.r << " " << c.e << " " << c.c;
    }
    // Lengths are characters, not bytes: ten Cyrillic letters are ten.
    t->_textRU = "Продолжить";
    // In characters the three lengths are 10, 8 and 4; in UTF-8 bytes they would be 20, 8 and 12.
    t->_textENG = "Continue";
    t->_textCN = "继续游戏";
    t->translated = false;
    EXPECT_TRUE(t->IsTranslated());
}

TEST_F(Translator, TheExportMergesIdenticalLabels) {
    auto* collector = engine::GameObject::Create("Collector")
                          ->AddComponent<TamberTranslation::TranslationsCollector>();
    // The first and third labels are identical, so they share one entry headed "0,2". The line
    // feeds around "Drift" are there to be trimmed.
    const char* texts[][3] = {
        {"Гонка", "Race", "竞速"}, {"Дрифт", "\nDrift\n", "漂移"}, {"Гонка", "Race", "竞速"}};
    for (const auto& t : texts) {
        TextLanguage* l = world.Localized("x");
        l->_textRU = t[0];
        l->_textENG = t[1];
        l->_textCN = t[2];
        collector->textLanguages.emplace_back(l);
    }
    collector->GetTextFromComponents();
    // An entry stands where its first label stood: the indexes, then Russian, English and Chinese
    // parted by bars, then three line feeds.
    EXPECT_EQ(collector->translationString,
              "0,2)   Гонка|Race|竞速\n\n\n1)   Дрифт|Drift|漂移\n\n\n");
}

TEST_F(Translator, TheRequestCarriesOnlyTheTextAndRefusesUnsafeSettings) {
    auto& service = TranslationService::Current();
    std::string error;
    service.settings.host = "translations.invalid";
    // The ampersand and the question mark must be encoded, since a bare "&" would end the q
    // parameter and cut the text short. If the address were refused, value_or turns it into an
    // empty string and the comparison fails.
    EXPECT_EQ(service.BuildUrl("zh-CN", "Fast & loud?", error).value_or(""),
              "https://translations.invalid/translate_a/single?client=gtx&sl=auto&tl=zh-CN&dt=t&"
              "q=Fast%20%26%20loud%3F");
    // The pairs are plain http to another machine, a missing host, a host that carries a path, a
    // host with a user part, and a scheme that is neither http nor https, refused even for the
    // local machine.
    struct Bad {
        const char* scheme;
        const char* host;
    } bad[] = {{"http", "translations.invalid"},
               {"https", ""},
               {"https", "evil.invalid/x?"},
               {"https", "user@host"},
               {"ftp", "127.0.0.1"}};
    for (const Bad& b : bad) {
        service.settings.scheme = b.scheme;
        service.settings.host = b.host;
        EXPECT_FALSE(service.BuildUrl("ru", "x", error)) << b.scheme << "://" << b.host;
        // A refusal comes back as a finished, failed request and not as null, so a caller can
        // treat it like any other failed reply.
        const auto refused = service.Request("ru", "x");
        EXPECT_TRUE(refused->done());
        EXPECT_FALSE(refused->response().ok);
    }
    service.settings.scheme = "http";
    service.settings.host = "127.0.0.1:8080";
    EXPECT_TRUE(service.BuildUrl("ru", "x", error)) << "plain http to this machine, for tests";
}

}  // namespace
}  // namespace localizationtest
