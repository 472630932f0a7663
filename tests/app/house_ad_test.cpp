// The house-ad network over a level: the full-screen card drawn above the game, its close
// button only after the ad has run, and the game held meanwhile.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/app/run_helpers.h"

namespace {

using apptest::FreshDir;
using apptest::RunGame;

const std::string kData = CARSANDBOX_TEST_DATA_DIR;

std::string LevelWithAdButton() {
    return "--scene " + kData + "/house_ad_level.json --ads house";
}

TEST(HouseAd, TheCardCoversTheLevelOnACanvasAboveIt) {
    auto dir = FreshDir("house_shot");
    auto png = dir / "house_ad.png";
    // The click at 3 s asks for an interstitial (after the 2 s fake loading of a desktop).
    auto r = RunGame("--offscreen " + LevelWithAdButton() + " --input " + kData +
                     "/house_ad_click.json --screenshot " + png.string() +
                     " --at 4.5 --size 640x360 --data-dir " + (dir / "d").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    auto at = [&](int x, int y) {  // from the top left
        const unsigned char* p = pixels + (static_cast<size_t>(y) * w + x) * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The card's light face under its title, and the dimmed level beside the card.
    const auto card = at(320, 315);
    EXPECT_GT(card[0], 220);
    EXPECT_GT(card[2], 220);
    const auto beside = at(30, 180);
    EXPECT_LT(beside[0] + beside[1] + beside[2], 3 * 110) << "the level shows dimmed";
    stbi_image_free(pixels);
    EXPECT_NE(r.output.find("AdStarted TimeScaleWas:1"), std::string::npos) << r.output;
}

TEST(HouseAd, ClosesOnlyOnceItHasRunAndGivesTheGameBack) {
    auto dir = FreshDir("house_close");
    apptest::WriteFile(dir / "clicks.json", R"([{"t": 3.0, "click": "Ad test/Show ad"},
        {"t": 4.0, "click": "House ad/Close"}, {"t": 7.5, "click": "House ad/Close"}])");
    auto report = dir / "report.json";
    auto r =
        RunGame("--headless " + LevelWithAdButton() + " --input " + (dir / "clicks.json").string() +
                " --seconds 9 --report " + report.string() + " --data-dir " + (dir / "d").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto j = apptest::ReadJson(report);
    EXPECT_EQ(j["ads"]["network"], "house");
    EXPECT_EQ(j["ads"]["shown"]["interstitial"], 1);
    EXPECT_FALSE(j["ads"]["in_ad"]) << "closed by the second click";
    EXPECT_EQ(j["logs"]["error"], 0) << j["errors"].dump();
    // Game time stood still for the ad: 9 s of run, 2 s of fake loading, the ad from 3 s to
    // the close at 7.5 s.
    EXPECT_NEAR(j["time"].get<double>(), 9.0 - 2.0 - 4.5, 0.2);
}

}  // namespace

namespace {

TEST(HouseAd, AnUnknownAdNetworkIsAOneLineError) {
    auto r = RunGame("--headless --ads web --frames 1");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--ads is house, fill, nofill or slow"), std::string::npos) << r.output;
}

}  // namespace
