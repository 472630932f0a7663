/*
 * Starts the real executable and judges it by what it leaves behind: exit code, printed text, JSON
 * report or PNG. RunGame returns only after the process has ended, so reports and images are
 * complete when the tests open them. Tests that write files do so under a FreshDir folder of their
 * own, which keeps settings stored by one test from reaching another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_helpers.h"

using namespace apptest;

namespace {

TEST(HeadlessHost, RunsASceneAndWritesItsReport) {
    auto dir = FreshDir("report");
    auto report = dir / "out.json";
    auto r = RunGame("--headless --scene 0 --frames 30 --data-dir " + (dir / "data").string() +
                     " --report " + report.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto j = ReadJson(report);
    ASSERT_TRUE(j.is_object()) << r.output;
    EXPECT_EQ(j["scene"]["index"], 0);
    EXPECT_TRUE(j["scene"]["name"].is_string());
    EXPECT_EQ(j["frames"], 30);
    // No --dt is given, so this also pins the default step: 30 frames at 1/60 s make 0.5 s.
    EXPECT_NEAR(j["time"].get<double>(), 0.5, 1e-3);
    for (const char* level : {"info", "warning", "error"})
        EXPECT_TRUE(j["logs"][level].is_number());
    EXPECT_TRUE(j["errors"].is_array());
}

TEST(HeadlessHost, SameSeedSameReport) {
    auto dir = FreshDir("seed");
    // Each run from fresh stored settings: what a first run stores (a one-time hint shown)
    // rightly changes the next one.
    std::string common = "--headless --scene yard --seconds 2 --seed 7";
    ASSERT_EQ(RunGame(common + " --data-dir " + (dir / "da").string() + " --report " +
                      (dir / "a.json").string())
                  .exitCode,
              0);
    ASSERT_EQ(RunGame(common + " --data-dir " + (dir / "db").string() + " --report " +
                      (dir / "b.json").string())
                  .exitCode,
              0);
    // The whole reports are compared, so a field that differs from run to run, such as a
    // wall-clock time or the data folder's path, would fail this test.
    EXPECT_EQ(ReadJson(dir / "a.json"), ReadJson(dir / "b.json"));
}

TEST(HeadlessHost, BadCommandLinesAndScenesFailCleanly) {
    auto dir = FreshDir("bad");
    // The scene named broken is valid JSON whose objects value is a number, while truncated stops
    // inside an object, so one has the wrong shape and the other cannot be parsed at all.
    WriteFile(dir / "content/build.json", R"({"scenes": ["broken", "truncated"]})");
    WriteFile(dir / "content/scenes/broken.json", R"({"objects": 12})");
    WriteFile(dir / "content/scenes/truncated.json", R"({"objects": [ {"name": )");
    WriteFile(dir / "timeline.json", R"({"t": 1, "key": "W"})");
    std::string data = " --data-dir " + (dir / "d").string();
    struct Case {
        std::string args;
        // Needs to occur somewhere in the output; the rest of the message is free to change.
        std::string expect;
    } cases[] = {
        {"--headless --frobnicate", "unknown option --frobnicate"},
        {"--headless --frames -3", "--frames"},
        {"--headless --scene no-such-scene" + data, "no-such-scene"},
        {"--headless --scene 42" + data, "42"},
        {"--headless --content " + (dir / "content").string() + " --scene broken" + data,
         "objects"},
        {"--headless --content " + (dir / "content").string() + " --scene truncated" + data,
         "JSON"},
    };
    for (const auto& c : cases) {
        auto r = RunGame(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args;
        // A result of -1 would satisfy the check above, but RunGame gives it when the command did
        // not exit normally or could not be started, so it is ruled out separately.
        EXPECT_NE(r.exitCode, -1) << "crashed: " << c.args;
        EXPECT_NE(r.output.find(c.expect), std::string::npos) << c.args << "\n" << r.output;
    }
}

}  // namespace

namespace {

TEST(WindowHost, WithoutADisplayItSaysSoInOneLine) {
    auto r = RunGame("--frames 1");  // the environment of the test runner decides the display
    // The skip comes after the run, so with a display present the one-frame run still happens and
    // only its result is ignored.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "a display is available here";
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos);
    EXPECT_NE(r.output.find("--offscreen"), std::string::npos);
}

TEST(OffscreenHost, WritesAScreenshotOfTheTestDrive) {
    auto dir = FreshDir("shot");
    auto png = dir / "shot.png";
    auto r = RunGame("--offscreen --scene testdrive --screenshot " + png.string() +
                     " --at 1 --size 320x180 --data-dir " + (dir / "d").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(std::filesystem::exists(png));
    // PNG signature and the IHDR size.
    std::ifstream in(png, std::ios::binary);
    // The 24 bytes are the 8-byte signature, the IHDR chunk's length and type (4 each), then width
    // at offset 16 and height at 20. Zero filling makes a short file fail the checks below instead
    // of comparing indeterminate bytes.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    // PNG stores integers with the high byte first: 320 arrives as 0, 0, 1, 64, and 1 * 256 + 64 =
    // 320. The bytes must be unsigned, since the 180 of the height would be negative as a signed
    // char.
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    EXPECT_EQ(be32(16), 320);
    EXPECT_EQ(be32(20), 180);
}

}  // namespace

namespace {

// Physics runs in fixed steps, so the same drive at another frame rate ends in the same place
// (input is sampled per frame, so a few centimetres of difference remain).
TEST(HeadlessHost, TheSameDriveEndsInTheSamePlaceAtEveryFrameRate) {
    auto dir = FreshDir("framerate");
    // S has no release event, so it stays down from 6 s to the end of the 9 s run.
    WriteFile(dir / "drive.json", R"([{"t": 0.5, "key": "W", "down": true},
                                      {"t": 6.0, "key": "W", "down": false},
                                      {"t": 6.0, "key": "S", "down": true}])");
    std::vector<nlohmann::json> ends;
    // About 30, 60 and 144 frames per second. The values stay text so that the same digits go into
    // the option and the report's file name.
    for (const char* dt : {"0.0333333", "0.0166667", "0.0069444"}) {
        auto report = dir / (std::string("r") + dt + ".json");
        auto r = RunGame(std::string("--headless --scene testdrive --seconds 9 --dt ") + dt +
                         " --input " + (dir / "drive.json").string() + " --report " +
                         report.string() + " --data-dir " + (dir / "d").string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        auto j = ReadJson(report);
        ASSERT_TRUE(j.contains("player")) << j.dump();
        ends.push_back(j["player"]["position"]);
    }
    // The 30 fps run is the reference for the others, and index 2 is the axis the car mainly
    // drives along.
    const double travelled = ends[0][2].get<double>();
    EXPECT_GT(travelled, 50.0);  // it did drive
    for (const auto& e : ends) {
        // Sideways drift gets the tighter limit of 0.1; along the road 0.5 is allowed, because a
        // key sampled a frame later shifts the car most in that direction. Height is not compared.
        EXPECT_NEAR(e[0].get<double>(), ends[0][0].get<double>(), 0.1) << e.dump();
        EXPECT_NEAR(e[2].get<double>(), travelled, 0.5) << e.dump();
    }
}

}  // namespace
