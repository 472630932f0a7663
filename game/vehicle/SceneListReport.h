#pragma once
// SceneListReport: a run-report section that lists every component of one type in the scene,
// one object each, written when the report is and into every sample as well. For .cpp files
// only (it brings in the JSON library).
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "game/vehicle/PlayerRunReport.h"

namespace Vexa {

template <class T>
void AddSceneListReport(const std::string& name, void (*describe)(const T&, nlohmann::json&)) {
    auto all = [describe] {
        nlohmann::json list = nlohmann::json::array();
        for (T* item : engine::FindObjectsOfType<T>()) {
            nlohmann::json entry = nlohmann::json::object();
            describe(*item, entry);
            list.push_back(std::move(entry));
        }
        return list;
    };
    engine::RunReport::AddSection(name, [all](nlohmann::json& out) { out = all(); });
    PlayerRunReport::AddSampleFill([all, name](nlohmann::json& sample) { sample[name] = all(); });
}

}  // namespace Vexa
