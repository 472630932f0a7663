#pragma once
// The JSON report a scripted run writes at its end (--report FILE). Layers and game systems
// add sections; each section is filled when the report is written.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class RunReport {
public:
    using Section = std::function<void(nlohmann::json& out)>;
    // Replaces a section of the same name. Returns an id for RemoveSection.
    static int AddSection(std::string name, Section fill);
    static void RemoveSection(int id);
    // Calls every section, in the order they were added, into `report[name]`.
    static void Fill(nlohmann::json& report);
    // Whether this run writes a report at all (on unless the host says no report is wanted).
    // Systems that collect history for their section (samples over time) skip it when off,
    // so a long run without --report keeps its memory flat.
    static void SetWanted(bool wanted);
    static bool Wanted();
};

}  // namespace engine
