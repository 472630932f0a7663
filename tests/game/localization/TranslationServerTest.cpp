// The translation tool over real HTTP against a server on this machine: good, short, error and
// misaligned replies, and a server that never answers (the tool gives up after its timeout and
// stores nothing).
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "game/localization/LabelTextsTranslator.h"
#include "tests/game/localization/LoopbackHttpServer.h"
#include "tests/game/localization/TranslatorWorld.h"

namespace localizationtest {
namespace {

using TamberTranslation::TextLanguage;
using TamberTranslation::TranslationService;

// QueryValue searches for "&key=", which the first parameter after the question mark lacks.
// Putting an ampersand in front makes it match too: "/t?q=Lap" is searched as "&q=Lap".
std::string Query(const std::string& target, const std::string& key) {
    return QueryValue("&" + target.substr(target.find('?') + 1), key);
}

// The world installs a GET that fails the test when called, so a test must call Use before it
// translates. The world puts the saved service back when the fixture goes, which undoes what Use
// changed.
class TranslationServer : public ::testing::Test {
protected:
    void Use(const LoopbackHttpServer& server, float timeout = 5.0f) {
        ASSERT_FALSE(server.host().empty()) << "no loopback socket";
        // This is a reference to the process-wide service, so the settings below reach the
        // translator without being handed over.
        auto& service = TranslationService::Current();
        service.settings.scheme = "http";
        service.settings.host = server.host();
        service.settings.timeoutSeconds = timeout;
        service.get = &engine::Http::Get;
    }
    TextLanguage* LanguageOf(engine::GameObject* go) { return go->GetComponent<TextLanguage>(); }

    TranslatorWorld world;
    engine::LogCapture log;
};

// Each case sends its texts as one request, joined by an apostrophe. When the reply splits into a
// different number of pieces, the texts are asked for again one at a time.
TEST_F(TranslationServer, GoodShortErrorAndMisalignedReplies) {
    // Answers by the first text of the request: the good one translates piece by piece.
    LoopbackHttpServer server([](const std::string& target) -> LoopbackReply {
        const std::string q = Query(target, "q");
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix of the target.
        EXPECT_EQ(target.rfind("/translate_a/single?client=gtx&sl=auto&tl=ru&dt=t&q=", 0), 0u)
            << target;
        if (q.rfind("Short", 0) == 0) return {200, "[[[\"Кор"};
        if (q.rfind("Broken", 0) == 0) return {500, "<html>Server Error</html>"};
        // Two texts come back as three pieces, which can't be matched to labels. The two single
        // requests that follow bring the total to 1 + 2 = 3.
        if (q == "Lap'Gear") return {200, ServiceReply("Круг'Пере'дача", q)};
        if (q == "Lap") return {200, ServiceReply("Круг", q)};
        if (q == "Gear") return {200, ServiceReply("Передача", q)};
        return {200, ServiceReply("Играть'Гараж", q)};
    });
    Use(server);
    struct Case {
        std::vector<std::string> texts;
        std::vector<std::string> expected;
        int requests;
    } cases[] = {
        {{"Play", "Garage"}, {"Играть", "Гараж"}, 1},
        {{"Short", "Text"}, {"", ""}, 1},
        {{"Broken", "Text"}, {"", ""}, 1},
        {{"Lap", "Gear"}, {"Круг", "Передача"}, 3},
    };
    for (const Case& c : cases) {
        // The server counts over its whole life, so each case compares against the count at its
        // start.
        const int before = server.requests();
        std::vector<engine::GameObject*> objects = world.Labels(c.texts);
        ASSERT_TRUE(world.RunUntilDone(world.translator->StartTranslationProcess(objects)));
        EXPECT_EQ(server.requests() - before, c.requests) << c.texts[0];
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(LanguageOf(objects[i])->_textRU, c.expected[i]) << c.texts[i];
    }
    EXPECT_GE(log.Count(engine::LogLevel::Error, "ERROR:HTTP status 500"), 1);
}

// The request is accepted and held open, so only the client's own time limit can end the wait.
TEST_F(TranslationServer, AServerThatNeverAnswersIsGivenUpAfterTheTimeout) {
    LoopbackHttpServer server([](const std::string&) { return LoopbackReply{200, "", true}; });
    Use(server, 0.5f);
    std::vector<engine::GameObject*> objects = world.Labels({"Repair"});
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(world.RunUntilDone(world.translator->StartTranslationProcess(objects)));
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The lower bound sits a little under the 0.5 s timeout to allow for timing. The upper one is
    // well below the 20 s at which RunUntilDone gives up, so passing it means the tool ended by
    // itself.
    EXPECT_GE(waited, 0.4);
    EXPECT_LT(waited, 10.0);
    EXPECT_TRUE(LanguageOf(objects[0])->_textRU.empty());
    EXPECT_FALSE(LanguageOf(objects[0])->translated);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "ERROR:"), 1);
}

}  // namespace
}  // namespace localizationtest

namespace localizationtest {
namespace {

// Only empty texts are requested, with English as the source. The server echoes the target
// language and the text, so each stored value shows which request filled it, and Arabic alone is
// refused.
TEST_F(TranslationServer, TheLabelTableGetsItsEmptyTextsFilledFromEnglish) {
    LoopbackHttpServer server([](const std::string& target) -> LoopbackReply {
        const std::string tl = Query(target, "tl"), q = Query(target, "q");
        if (tl == "ar") return {503, "busy"};
        return {200, ServiceReply(tl + ":" + q, q)};
    });
    Use(server);
    TamberTranslation::LabelTextTable table;
    table.byId["hud.boost"][static_cast<int>(TamberTranslation::Lang::ENG)] = "Boost";
    table.byId["hud.boost"][static_cast<int>(TamberTranslation::Lang::RU)] = "Ускорение";
    // This text has a line break. It ends up in the manual list and costs no request, as the count
    // at the end shows.
    table.byId["help.long"][static_cast<int>(TamberTranslation::Lang::ENG)] = "Line\nline";
    const auto result = TamberTranslation::FillMissingTexts(table, world.rt);
    const auto& boost = table.byId["hud.boost"];
    EXPECT_EQ(boost[static_cast<int>(TamberTranslation::Lang::RU)], "Ускорение") << "kept";
    // The code sent to the service differs from the game's own: CN goes out as zh-CN.
    EXPECT_EQ(boost[static_cast<int>(TamberTranslation::Lang::CN)], "zh-CN:Boost");
    EXPECT_EQ(boost[static_cast<int>(TamberTranslation::Lang::HI)], "hi:Boost");
    EXPECT_EQ(boost[static_cast<int>(TamberTranslation::Lang::AR)], "") << "the failed one";
    // Of the eleven languages "hud.boost" already has English and Russian. Nine are left to
    // request: eight succeed and Arabic fails.
    EXPECT_EQ(result.translated, 8);
    EXPECT_EQ(result.failed, std::vector<std::string>{"hud.boost AR"});
    EXPECT_EQ(result.manual, std::vector<std::string>{"help.long"});
    EXPECT_EQ(server.requests(), 9);
}

}  // namespace
}  // namespace localizationtest
