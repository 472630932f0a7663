#pragma once
// PlayerRunReport: the player car's part of a scripted run's report (--report FILE). The
// "player" section holds the car's state when the report is written; "samples" the same
// state every 0.5 s of game time. The scene's GameController owns it.
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Vexa {

class CarController;

class PlayerRunReport {
public:
    static constexpr double kSampleInterval = 0.5;  // seconds of game time

    PlayerRunReport();
    ~PlayerRunReport();
    PlayerRunReport(const PlayerRunReport&) = delete;
    PlayerRunReport& operator=(const PlayerRunReport&) = delete;

    // Each physics step: keeps the top speed.
    void Observe(const CarController* car);
    // Each frame: takes the samples that have come due by now.
    void Tick(const CarController* car, double gameTime);

    // car, position, speed_kmh, max_speed_kmh, gear, rpm, upright, yaw; car is null without
    // a car.
    void Describe(const CarController* car, nlohmann::json& out) const;
    int sampleCount() const;

    // Fields other systems add to every sample (each writes only its own keys); the id is for
    // RemoveSampleFill.
    using SampleFill = std::function<void(nlohmann::json& sample)>;
    static int AddSampleFill(SampleFill fill);
    static void RemoveSampleFill(int id);
    float maxSpeedKmh() const { return maxSpeedKmh_; }

private:
    struct Samples;
    std::vector<int> sectionIds_;
    float maxSpeedKmh_ = 0.0f;
    double nextSample_ = kSampleInterval;
    std::unique_ptr<Samples> samples_;
};

}  // namespace Vexa
