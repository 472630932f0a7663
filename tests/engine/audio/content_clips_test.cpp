// Every sound clip shipped in content builds cleanly: a typo in a recipe would otherwise only
// show as a silent clip and a log line at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace {

TEST(ContentClips, EveryShippedClipSynthesisesWithoutComplaint) {
    const auto dir = std::filesystem::path(CARSANDBOX_CONTENT_DIR) / "assets";
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        auto j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object() || j.value("type", "") != "AudioClip") continue;
        ++clips;
        engine::LogCapture log;
        auto* clip = engine::Assets::Load<engine::AudioClip>(entry.path().stem().string());
        ASSERT_NE(clip, nullptr) << entry.path();
        EXPECT_GT(clip->length(), 0.05f) << entry.path();
        EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0)
            << entry.path();
    }
    EXPECT_GE(clips, 20);
}

}  // namespace
