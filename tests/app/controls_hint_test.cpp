#include <gtest/gtest.h>

#include <string>

#include "run_helpers.h"

using namespace apptest;

namespace {

// The controls hint shows on the first start of the test drive only: the second run with the
// same data folder remembers it was shown; a fresh data folder shows it again.
TEST(ControlsHint, ShowsOnTheFirstStartOnlyAndRemembersIt) {
    auto dir = FreshDir("hint");
    auto run = [&](const std::string& data, const std::string& name, double seconds) {
        auto report = dir / (name + ".json");
        auto r = RunGame("--headless --scene testdrive --seconds " + std::to_string(seconds) +
                         " --data-dir " + (dir / data).string() + " --report " + report.string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return ReadJson(report);
    };
    auto first = run("d", "first", 2.0);
    ASSERT_TRUE(first.contains("controls_hint")) << first.dump();
    EXPECT_EQ(first["controls_hint"]["shown"], true);
    EXPECT_EQ(first["controls_hint"]["visible_at_end"], true);  // still up after 2 s

    auto second = run("d", "second", 2.0);
    EXPECT_EQ(second["controls_hint"]["shown"], false);
    EXPECT_EQ(second["controls_hint"]["visible_at_end"], false);

    auto fresh = run("other", "fresh", 12.0);
    EXPECT_EQ(fresh["controls_hint"]["shown"], true);
    EXPECT_EQ(fresh["controls_hint"]["visible_at_end"], false);  // gone after its 10 s and fade
}

}  // namespace
