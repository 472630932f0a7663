// The language the window host reads from the system wins over the environment's locale.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Application.h"
#include "engine/platform/HttpGet.h"

namespace {

using engine::Application;

// Checks how the host's language code is turned into a language name, with Russian in the
// environment as a recognisable fallback. The second test covers URL escaping and loopback host
// names.
TEST(HostLanguage, TheSystemsPreferredLanguageWinsOverTheLocale) {
    setenv("LANGUAGE", "ru", 1);
    struct Case {
        const char* code;
        const char* name;
    } cases[] = {{"ja", "Japanese"},      {"zh-Hant", "Chinese"}, {"ID", "Indonesian"},
                 {"pt_BR", "Portuguese"}, {"", "Russian"},        {"x", "Russian"}};
    // The code is shared state: the empty one follows pt_BR, so it must clear Portuguese, not keep
    // it.
    for (const Case& c : cases) {
        Application::SetSystemLanguageCode(c.code);
        EXPECT_EQ(Application::systemLanguage(), c.name) << c.code;
    }
    Application::SetSystemLanguageCode("de");
    Application::Reset();
    EXPECT_EQ(Application::systemLanguage(), "Russian") << "Reset forgets the host's language";
    unsetenv("LANGUAGE");
}

TEST(HttpGet, EscapesEverythingButUnreservedAndKnowsLoopbackHosts) {
    // The é is two bytes in UTF-8, so it becomes two escapes.
    EXPECT_EQ(engine::Http::EscapeURL("a-b_c.d~e f&g=h'i/é"), "a-b_c.d~e%20f%26g%3Dh%27i%2F%C3%A9");
    for (const char* host : {"localhost", "127.0.0.1", "127.1.2.3", "::1"})
        EXPECT_TRUE(engine::Http::IsLoopbackHost(host)) << host;
    // The first host shows that a matching prefix is not enough.
    for (const char* host : {"127.0.0.1.example.org", "128.0.0.1", "example.org", "127.0.0", ""})
        EXPECT_FALSE(engine::Http::IsLoopbackHost(host)) << host;
}

}  // namespace
