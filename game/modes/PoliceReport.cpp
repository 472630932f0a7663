/*
 * Adds one JSON array to the run report, with an object for each live police car. Register only
 * installs the callback; the values are read from PoliceCarLogic::All() whenever the callback
 * runs.
 */
#include "game/modes/PoliceReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/RunReport.h"
#include "game/ai/PursuitAIControl.h"
#include "game/modes/PoliceCarLogic.h"

namespace PoliceReport {
namespace {
// Keeps two decimals: 12.346 becomes 1234.6, then 1235, then 12.35.
double Rounded(double v) {
    return std::round(v * 100.0) / 100.0;
}
}  // namespace

void Register() {
    static bool registered = false;
    // Each police car's Awake calls this, and the section must be added just once.
    if (registered) return;
    registered = true;
    engine::RunReport::AddSection("police", [](nlohmann::json& out) {
        out = nlohmann::json::array();
        for (const auto& ref : PoliceCarLogic::All()) {
            const PoliceCarLogic* p = ref.Get();
            if (!p) continue;
            nlohmann::json e;
            e["name"] = p->gameObject()->name;
            e["chasing"] = p->IsInChase;
            e["distance"] = Rounded(p->TargetDistance());
            e["sees_target"] = p->SeesTarget();
            e["chases_started"] = p->ChasesStarted();
            e["sight_rays"] = p->pursuitAIControl ? p->pursuitAIControl->SightRays() : 0;
            // The -1 for "not yet" survives the rounding; the end time is also -1 while a chase is
            // running.
            e["chase_start_s"] = Rounded(p->ChaseStartTime());
            e["chase_end_s"] = Rounded(p->ChaseEndTime());
            // [time_s, x, z, distance_m] once a second while chasing.
            nlohmann::json track = nlohmann::json::array();
            for (const auto& t : p->ChaseTrack())
                track.push_back({Rounded(t.time), Rounded(t.x), Rounded(t.z), Rounded(t.distance)});
            e["track"] = std::move(track);
            out.push_back(std::move(e));
        }
    });
}

}  // namespace PoliceReport
