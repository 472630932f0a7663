/*
 * Gives each ad test the same starting state and clears the static state again afterwards,
 * collects log lines through a sink that is removed before its collector goes, and steps the
 * runtime in fixed frames.
 */
#include "tests/game/flow/AdsTestSupport.h"

#include "engine/ads/AdsModule.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/services/GlobalVolumeManager.h"

namespace flowtest {

LogLines::LogLines()
    : sink_(engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
          lines.emplace_back(level, std::string(text));
      })) {}

LogLines::~LogLines() {
    engine::Log::RemoveSink(sink_);
}

bool LogLines::Has(engine::LogLevel level, const std::string& text) const {
    for (const auto& [l, t] : lines)
        if (l == level && t == text) return true;
    return false;
}

AdsWorld::AdsWorld() {
    engine::Time::Reset();
    GlobalVolumeManager::Reset();
    engine::AudioListener::SetVolume(1.0f);
    engine::AudioListener::SetPause(false);
    engine::Prefs::DeleteAll();
    rt.AddModule(std::make_unique<engine::ads::AdsModule>());
}

AdsWorld::~AdsWorld() {
    engine::ads::Ads::Reset();
    engine::Time::Reset();
    GlobalVolumeManager::Reset();
    engine::AudioListener::SetVolume(1.0f);
    engine::AudioListener::SetPause(false);
    engine::Application::Reset();
    engine::Prefs::DeleteAll();
}

void AdsWorld::Run(float seconds, float dt) {
    // The margin absorbs rounding in the summed t: 1 s at 0.1 s makes ten frames, where a sum just
    // under 1 would add an eleventh.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) rt.Frame(dt);
}

}  // namespace flowtest
