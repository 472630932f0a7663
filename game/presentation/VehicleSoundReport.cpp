/*
 * Collects collision times and played clips in two JSON arrays inside a function-local static,
 * which a callback copies into the run report. Whichever call comes first creates the record and
 * registers the callback, so callers need no set-up order.
 */
#include "game/presentation/VehicleSoundReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/RunReport.h"

namespace Vexa::VehicleSoundReport {
namespace {

constexpr size_t kMaxEntries = 200;

struct Record {
    nlohmann::json collisions = nlohmann::json::array();
    nlohmann::json oneShots = nlohmann::json::array();
};

// Rounds to three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235.
double Rounded(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

Record& TheRecord() {
    static Record record;
    // A static initialiser runs once, so repeated calls add one section. AddSection must not
    // invoke the callback at once, because that would re-enter this initialisation.
    static const int section =
        engine::RunReport::AddSection("vehicle_sound", [](nlohmann::json& out) {
            out["collisions_time_s"] = TheRecord().collisions;
            out["one_shots"] = TheRecord().oneShots;
        });
    (void)section;
    return record;
}

}  // namespace

void Open() {
    TheRecord();
}

void Collision(float timeS) {
    Record& r = TheRecord();
    if (r.collisions.size() < kMaxEntries) r.collisions.push_back(Rounded(timeS));
}

void OneShot(const std::string& clip, float timeS, float volume) {
    Record& r = TheRecord();
    if (r.oneShots.size() < kMaxEntries)
        r.oneShots.push_back(
            {{"clip", clip}, {"time_s", Rounded(timeS)}, {"volume", Rounded(volume)}});
}

}  // namespace Vexa::VehicleSoundReport
