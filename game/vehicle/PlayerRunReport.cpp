/*
 * Records the player car's state for the run report. The constructor registers two report
 * sections, Observe tracks the top speed, and Tick stores a sample at each interval with the
 * fields other systems registered. Describe writes the car's state for both the live section and
 * the samples, so their keys match.
 */
#include "game/vehicle/PlayerRunReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/RunReport.h"
#include "engine/core/Transform.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"

namespace Vexa {
namespace {

// Within 45 degrees of world up.
constexpr float kUprightMinUpY = 0.70710678f;

// To `digits` decimals (dividing by the power of ten keeps the printed form short).
double Rounded(double v, int digits) {
    // 12.3456 to 2 digits becomes 1234.56, then 1235, then 12.35.
    const double scale = std::pow(10.0, digits);
    return std::round(v * scale) / scale;
}

struct SampleFills {
    int nextId = 1;
    std::vector<std::pair<int, PlayerRunReport::SampleFill>> fills;
};
// Built on first call and shared by the whole process, so fills can be added before a
// PlayerRunReport exists and outlast it.
SampleFills& Fills() {
    static SampleFills fills;
    return fills;
}

}  // namespace

int PlayerRunReport::AddSampleFill(SampleFill fill) {
    SampleFills& f = Fills();
    // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove
    // a newer fill.
    f.fills.emplace_back(f.nextId, std::move(fill));
    return f.nextId++;
}

void PlayerRunReport::RemoveSampleFill(int id) {
    std::erase_if(Fills().fills, [id](const auto& entry) { return entry.first == id; });
}

struct PlayerRunReport::Samples {
    nlohmann::json list = nlohmann::json::array();
};

PlayerRunReport::PlayerRunReport() : samples_(std::make_unique<Samples>()) {
    // Both sections capture this, which is why the destructor must remove them.
    sectionIds_.push_back(engine::RunReport::AddSection("player", [this](nlohmann::json& out) {
        const GameController* controller = GameController::Instance.Get();
        Describe(controller ? controller->PlayerCar1() : nullptr, out);
    }));
    sectionIds_.push_back(engine::RunReport::AddSection(
        "samples", [this](nlohmann::json& out) { out = samples_->list; }));
}

PlayerRunReport::~PlayerRunReport() {
    for (int id : sectionIds_) engine::RunReport::RemoveSection(id);
}

void PlayerRunReport::Observe(const CarController* car) {
    if (!car) return;
    const float kmh = car->CurrentSpeed() * 3.6f;
    if (kmh > maxSpeedKmh_) maxSpeedKmh_ = kmh;
}

void PlayerRunReport::Tick(const CarController* car, double gameTime) {
    if (!engine::RunReport::Wanted()) return;
    // A frame may cover more than one interval (long frames, slow motion ending).
    while (gameTime + 1e-6 >= nextSample_) {
        // With samples due at 0.5 and 1.0, a frame at 1.2 stores two, both stamped 1.2, and the
        // next falls due at 1.5.
        nlohmann::json sample = nlohmann::json::object();
        sample["time"] = Rounded(gameTime, 3);
        Describe(car, sample);
        for (const auto& [id, fill] : Fills().fills) fill(sample);
        samples_->list.push_back(std::move(sample));
        nextSample_ += kSampleInterval;
    }
}

int PlayerRunReport::sampleCount() const {
    return static_cast<int>(samples_->list.size());
}

void PlayerRunReport::Describe(const CarController* car, nlohmann::json& out) const {
    // Written before the null test, so the top speed is reported even without a car.
    out["max_speed_kmh"] = Rounded(maxSpeedKmh_, 2);
    if (!car) {
        out["car"] = nullptr;
        return;
    }
    const engine::Transform* t = car->transform();
    const engine::Vec3 p = t->position();
    out["car"] = car->gameObject()->name;
    out["position"] = {Rounded(p.x, 3), Rounded(p.y, 3), Rounded(p.z, 3)};
    out["speed_kmh"] = Rounded(car->CurrentSpeed() * 3.6, 2);
    out["gear"] = car->CurrentGear();
    out["rpm"] = Rounded(car->EngineRPM(), 1);
    out["upright"] = t->up().y >= kUprightMinUpY;
    const float yaw = t->eulerAngles().y;  // [0, 360): report it in (-180, 180]
    // 270 becomes -90, while 180 stays 180.
    out["yaw"] = Rounded(yaw > 180.0f ? yaw - 360.0f : yaw, 2);
}

}  // namespace Vexa
