#include "game/modes/PoliceReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/RunReport.h"
#include "game/ai/PursuitAIControl.h"
#include "game/modes/PoliceCarLogic.h"

namespace PoliceReport {

void Register() {
    static bool registered = false;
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
            e["distance"] = std::round(p->TargetDistance() * 100.0) / 100.0;
            e["sees_target"] = p->SeesTarget();
            e["chases_started"] = p->ChasesStarted();
            e["sight_rays"] = p->pursuitAIControl ? p->pursuitAIControl->SightRays() : 0;
            out.push_back(std::move(e));
        }
    });
}

}  // namespace PoliceReport
