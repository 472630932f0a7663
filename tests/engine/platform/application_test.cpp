/*
 * Checks how Application turns locale variables into a language name, and how its static platform,
 * frame rate and quit state behave. Both live for the whole process, so each test first clears
 * what could leak in.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Application.h"

using engine::Application;

namespace {

TEST(Application, SystemLanguageFollowsTheLocaleAndFallsBackToEnglish) {
    struct Case {
        const char* lang;
        const char* name;
    } cases[] = {{"de_DE.UTF-8", "German"}, {"pt_BR", "Portuguese"}, {"zh_CN.UTF-8", "Chinese"},
                 {"ar", "Arabic"},          {"C", "English"},        {"POSIX", "English"},
                 {"xx_YY", "English"},      {"", "English"}};
    // These variables take precedence over LANG, so a value from the developer's shell would mask
    // the cases below.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const auto& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Application::systemLanguage(), c.name) << c.lang;
    }
    setenv("LANGUAGE", "ru:en", 1);  // the first of a priority list wins
    // LANG is still empty from the last case, so Russian can only come from LANGUAGE.
    EXPECT_EQ(Application::systemLanguage(), "Russian");
    unsetenv("LANGUAGE");
}

TEST(Application, PlatformFlagsAndQuitRequest) {
    Application::Reset();
    EXPECT_FALSE(Application::isMobilePlatform());
    Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    Application::SetTargetFrameRate(-30);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::Reset();
}

}  // namespace
