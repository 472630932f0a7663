#pragma once
// ScriptedAdNetwork: a network that draws nothing and answers on a fixed schedule of real
// time, for tests and headless runs (--ads fill|nofill|slow).
//   Fill:   an ad starts covering on the next tick, a rewarded one earns its reward after
//           kFillRewardAfter seconds and every ad closes kCloseAfterReward later.
//   NoFill: every request fails on the next tick with "No fill".
//   Slow:   like Fill, but each ad first loads for kSlowLoad seconds.
// Initialisation succeeds on the first tick in every mode.
#include "engine/ads/AdNetwork.h"

namespace engine::ads {

class ScriptedAdNetwork final : public AdNetwork {
public:
    enum class Mode { Fill, NoFill, Slow };
    static constexpr float kFillRewardAfter = 0.5f;
    static constexpr float kCloseAfterReward = 0.1f;
    static constexpr float kSlowLoad = 3.0f;

    explicit ScriptedAdNetwork(Mode mode) : mode_(mode) {}
    const char* Name() const override;
    Mode mode() const { return mode_; }

    void Initialize() override { initPending_ = true; }
    void Load(AdFormat format) override;
    void Show(AdFormat format) override;
    bool IsShowing() const override { return phase_ == Phase::Showing; }
    void Tick(float unscaledDt) override;

private:
    enum class Phase { Idle, Loading, Showing };
    void Begin();

    Mode mode_;
    bool initPending_ = false;
    bool loadPending_ = false;
    AdFormat loadFormat_ = AdFormat::AppOpen;
    Phase phase_ = Phase::Idle;
    AdFormat format_ = AdFormat::Interstitial;
    bool failPending_ = false;
    AdFormat failFormat_ = AdFormat::Interstitial;
    std::string failError_;
    bool rewarded_ = false;
    float clock_ = 0.0f;  // seconds since the current phase began
};

}  // namespace engine::ads
