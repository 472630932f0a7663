/*
 * Adds a report section that reads the car select screen's public state at the moment the report
 * is written.
 */
#include "game/garage/CarSelectScreenReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/RunReport.h"
#include "engine/ui/widgets/Text.h"
#include "game/garage/CarSelectScreen.h"

namespace carselectreport {

// Each screen calls this from Awake, so the static flag keeps later levels from adding the section
// again.
void Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::RunReport::AddSection("car_select", [](nlohmann::json& out) {
        // Looked up on each run, not captured, since the screen may be gone by then; the section
        // is null in that case.
        const CarSelectScreen* screen = CarSelectScreen::Instance.Get();
        if (!screen) {
            out = nullptr;
            return;
        }
        out["open"] = screen->IsInUse();
        out["shown_name"] = screen->_carNameT ? screen->_carNameT->text : "";
        out["shown_index"] = screen->_carIndexT ? screen->_carIndexT->text : "";
        out["ads_asked"] = screen->AdsAsked();
        auto& taken = out["taken_over"] = nlohmann::json::array();
        for (const auto& t : screen->TakeOvers())
            taken.push_back({{"car", t.car}, {"for_ad", t.forAd}});
    });
}

}  // namespace carselectreport
