// The scripted ad networks answer on their schedule: fill covers, rewards and closes; nofill
// fails every request; slow loads first; one full-screen ad at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/ScriptedAdNetwork.h"

namespace {

using engine::ads::AdFormat;
using engine::ads::Ads;
using engine::ads::ScriptedAdNetwork;
using Mode = ScriptedAdNetwork::Mode;

// Records each ad callback as a line of text, so a test can compare the whole sequence at once,
// order and extras included. Callbacks() hands the network closures that write into this object,
// Play advances the network and tags what arrives with its tick, and the tests compare the result.
// The closures hold a pointer to the recorder, so it must stay in place while the network can
// still call back.
struct Heard {
    std::vector<std::string> events;
    engine::ads::AdCallbacks Callbacks() {
        engine::ads::AdCallbacks c;
        c.inited = [this] { events.push_back("inited"); };
        c.loaded = [this](AdFormat) { events.push_back("loaded"); };
        c.failed = [this](AdFormat, const std::string& e) { events.push_back("failed:" + e); };
        c.shown = [this](AdFormat) { events.push_back("shown"); };
        c.closed = [this](AdFormat) { events.push_back("closed"); };
        c.reward = [this] { events.push_back("reward"); };
        return c;
    }
};

// Ticks of 1/8 s (exact in binary) until `seconds`; each event is tagged with its tick.
std::vector<std::string> Play(ScriptedAdNetwork& net, Heard& heard, float seconds) {
    std::vector<std::string> timed;
    // Events already recorded before the first tick would be tagged @1, so callers check that the
    // list is empty first.
    size_t seen = 0;
    // Adding a half rounds to the nearest tick instead of cutting down: 5 s gives 40.
    int ticks = static_cast<int>(seconds * 8.0f + 0.5f);
    for (int i = 1; i <= ticks; ++i) {
        net.Tick(0.125f);
        for (; seen < heard.events.size(); ++seen)
            timed.push_back(heard.events[seen] + "@" + std::to_string(i));
    }
    return timed;
}

TEST(ScriptedAds, EachModeAnswersOnItsSchedule) {
    struct Case {
        Mode mode;
        AdFormat format;
        std::vector<std::string> expected;  // event@tick of 1/8 s
    };
    // Times are in eighths of a second: in Slow mode shown@24 is 3 s after Show, and the reward
    // follows 4 ticks later, just as in Fill.
    const Case cases[] = {
        {Mode::Fill, AdFormat::Rewarded, {"shown@1", "reward@5", "closed@6"}},
        {Mode::Fill, AdFormat::Interstitial, {"shown@1", "closed@6"}},
        {Mode::NoFill, AdFormat::Rewarded, {"failed:No fill@1"}},
        {Mode::Slow, AdFormat::Rewarded, {"shown@24", "reward@28", "closed@29"}},
    };
    for (const Case& c : cases) {
        ScriptedAdNetwork net(c.mode);
        Heard heard;
        net.SetCallbacks(heard.Callbacks());
        net.Show(c.format);
        EXPECT_TRUE(heard.events.empty()) << "nothing is heard from inside Show";
        EXPECT_EQ(Play(net, heard, 5.0f), c.expected) << net.Name();
        EXPECT_FALSE(net.IsShowing());
    }
}

TEST(ScriptedAds, OneFullScreenAdAtATimeAndBannersAreAView) {
    ScriptedAdNetwork net(Mode::Fill);
    Heard heard;
    net.SetCallbacks(heard.Callbacks());
    net.Initialize();
    net.Show(AdFormat::Rewarded);
    net.Tick(0.1f);
    EXPECT_TRUE(net.IsShowing());
    net.Show(AdFormat::Interstitial);
    // Only 0.2 s have passed, well before the first ad's reward or close, so the refusal is the
    // only new event.
    net.Tick(0.1f);
    EXPECT_EQ(heard.events,
              (std::vector<std::string>{"inited", "shown", "failed:An ad is already showing"}));
    net.Show(AdFormat::Banner);  // not a full-screen ad
    net.SetBannerVisible(true);
    EXPECT_TRUE(net.BannerVisible());
}

TEST(ScriptedAds, TheHostPicksTheNetworkByName) {
    std::string error;
    for (const char* name : {"house", "fill", "nofill", "slow"}) {
        ASSERT_TRUE(Ads::Configure(name, error)) << name;
        EXPECT_EQ(std::string(Ads::Network().Name()), name);
    }
    EXPECT_FALSE(Ads::Configure("web", error));
    EXPECT_EQ(error, "--ads is house, fill, nofill or slow");
    // Drops the last network chosen by the loop, which would otherwise stay selected for whatever
    // runs next.
    Ads::Reset();
    EXPECT_EQ(std::string(Ads::Network().Name()), "nofill") << "the default never fills";
}

}  // namespace
