/*
 * Checks how command lines are parsed and what a run does when its data folder cannot be created.
 * The parsing tests call ParseHostOptions inside the test process through Parse, so they start no
 * game and can try many argument lists cheaply. The data folder test needs real file system
 * behaviour and goes through RunGame instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HostOptions.h"
#include "run_helpers.h"

using namespace apptest;

namespace {

struct Parsed {
    bool ok = false;
    std::string error;
    carsandbox::HostOptions options;
};

// The program name goes in first because the parser is given an argv-style array, where index 0 is
// not an option. The vector is taken by value, so the insertion leaves the caller's list as it was
// and the cases can still print it.
Parsed Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "carsandbox");
    Parsed p;
    p.ok = carsandbox::ParseHostOptions(static_cast<int>(args.size()), args.data(), p.options,
                                        p.error);
    return p;
}

TEST(HostOptions, RefusedCommandLinesSayWhatIsWrongInOneLine) {
    struct Case {
        std::vector<const char*> args;
        std::string expect;  // part of the error
    } cases[] = {
        // A well-formed size outside the range names the range, not the format.
        {{"--size", "0x0"}, "16 to 8192"},
        {{"--size", "100000x100000"}, "16 to 8192"},
        {{"--size", "1280x15"}, "16 to 8192"},
        {{"--size", "8193x720"}, "16 to 8192"},
        {{"--size", "big"}, "WIDTHxHEIGHT"},
        {{"--size", "12x"}, "WIDTHxHEIGHT"},
        // Headless draws nothing, so a screenshot there is refused rather than never written.
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs --offscreen"},
        {{"--screenshot", "a.png", "--at", "2", "--headless"}, "--screenshot needs --offscreen"},
        {{"--offscreen"}, "--offscreen needs --screenshot"},
    };
    for (const auto& c : cases) {
        auto p = Parse(c.args);
        // Joins the arguments again so that a failure names the command line that caused it.
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        EXPECT_FALSE(p.ok) << line;
        EXPECT_NE(p.error.find(c.expect), std::string::npos) << line << "-> " << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
    }
}

// Both ends of the range are inclusive: 16 and 8192 pass here, while 15 and 8193 are refused in
// the test above.
TEST(HostOptions, SizesAtTheEdgesOfTheRangeAndScreenshotsThatCanBeDrawnAreAccepted) {
    auto small = Parse({"--size", "16x16"});
    ASSERT_TRUE(small.ok) << small.error;
    EXPECT_EQ(small.options.width, 16);
    auto large = Parse({"--size", "8192x8192"});
    ASSERT_TRUE(large.ok) << large.error;
    EXPECT_EQ(large.options.height, 8192);
    EXPECT_TRUE(Parse({"--offscreen", "--screenshot", "a.png"}).ok);
    EXPECT_TRUE(Parse({"--screenshot", "a.png"}).ok);  // a window saves it too
}

TEST(HeadlessHost, ADataFolderThatCannotBeMadeRunsOnAndSaysNothingWillBeSaved) {
    auto dir = FreshDir("nodata");
    // A regular file stands where a parent folder is needed, so creating the data folder fails
    // whatever rights the user has; removing write permission would not stop root.
    WriteFile(dir / "plain-file", "not a folder");
    auto r = RunGame("--headless --scene 0 --frames 5 --data-dir " +
                     (dir / "plain-file" / "data").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string said = "nothing will be saved";
    auto first = r.output.find(said);
    ASSERT_NE(first, std::string::npos) << r.output;
    // Searching on from one past the first match finds a repeat, so the warning has to appear
    // exactly once.
    EXPECT_EQ(r.output.find(said, first + 1), std::string::npos) << "said more than once\n"
                                                                 << r.output;

    // The counterpart with a usable folder shows that the warning depends on the failure and is
    // not printed on every run.
    auto fine = RunGame("--headless --scene 0 --frames 5 --data-dir " + (dir / "ok").string());
    EXPECT_EQ(fine.exitCode, 0) << fine.output;
    EXPECT_EQ(fine.output.find(said), std::string::npos) << fine.output;
}

}  // namespace
