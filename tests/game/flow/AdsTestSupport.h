#pragma once
// Shared set-up of the ad front tests: a runtime that runs the ad network each frame, a
// network the test drives by hand, and the log lines a test wants to see.
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace flowtest {

// A network that answers only when the test says so.
class HandNetwork final : public engine::ads::AdNetwork {
public:
    const char* Name() const override { return "hand"; }
    void Initialize() override {}
    void Load(engine::ads::AdFormat) override {}
    void Show(engine::ads::AdFormat f) override { requests.push_back(f); }
    bool IsShowing() const override { return false; }
    void Tick(float) override {}

    using AdNetwork::Closed;
    using AdNetwork::Failed;
    using AdNetwork::Reward;
    using AdNetwork::Shown;
    std::vector<engine::ads::AdFormat> requests;
};

// Collects log lines while it lives.
class LogLines {
public:
    LogLines();
    ~LogLines();
    bool Has(engine::LogLevel level, const std::string& text) const;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    int sink_;
};

// A fresh runtime with the ads module, clocks and mute reasons reset; the stored settings
// cleared. Leaves the never-filling default network behind.
class AdsWorld {
public:
    AdsWorld();
    ~AdsWorld();
    // Frames of `dt` real seconds until `seconds` have passed.
    void Run(float seconds, float dt = 0.1f);
    engine::Runtime rt;
};

}  // namespace flowtest
