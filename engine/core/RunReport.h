#pragma once
// The JSON report a scripted run writes at its end (--report FILE). Layers and game systems
// add sections; each section is filled when the report is written.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class RunReport {
public:
    using Section = std::function<void(nlohmann::json& out)>;
    // Returns an id for RemoveSection. A name already taken is a mistake (two systems writing
    // one section, or a system added again without removing its section first): the new
    // section replaces the old with a warning, or, in strict mode, an error passed to the
    // strict handler as well.
    // A dotted name nests: "modes.race" fills report["modes"]["race"], so several systems
    // can share one heading.
    static int AddSection(std::string name, Section fill);
    static void RemoveSection(int id);
    // Strict mode, for the test binaries: `onDuplicate` hears each taken name (and fails the
    // running test). An empty handler turns strict mode off. Returns the previous handler.
    using DuplicateHandler = std::function<void(std::string_view message)>;
    static DuplicateHandler SetStrict(DuplicateHandler onDuplicate);
    // Calls every section, in the order they were added, into `report[name]`.
    static void Fill(nlohmann::json& report);
    // Whether this run writes a report at all (on unless the host says no report is wanted).
    // Systems that collect history for their section (samples over time) skip it when off,
    // so a long run without --report keeps its memory flat.
    static void SetWanted(bool wanted);
    static bool Wanted();
};

}  // namespace engine
