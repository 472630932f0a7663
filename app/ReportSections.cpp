/*
 * Registers the callbacks that fill four sections of the JSON run report; each reads its state
 * when the report is filled, not when it is added.
 */
#include "app/ReportSections.h"

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "engine/core/RunReport.h"
#include "engine/ui/UiReport.h"
#include "game/garage/CurrencySO.h"
#include "game/garage/GarageReport.h"

namespace carsandbox {

void AddRunReportSections() {
    engine::RunReport::AddSection("prefs", [](nlohmann::json& out) {
        // The visitor writes each value with its own type, so a number stays a number in the JSON.
        for (const auto& e : engine::Prefs::Entries())
            std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
    });
    engine::RunReport::AddSection("currency", [](nlohmann::json& out) {
        for (const auto& currency : CurrencySO::Loaded()) out[currency->name] = currency->Balance;
    });
    engine::RunReport::AddSection("garage", garage::FillReport);
    engine::RunReport::AddSection("ui",
                                  [](nlohmann::json& out) { engine::UiReport::Describe(out); });
}

}  // namespace carsandbox
