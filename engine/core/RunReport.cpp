/*
 * Keeps a process-wide list of named callbacks and, on request, runs them into one JSON report.
 * AddSection appends an entry and hands out an id, RemoveSection erases by that id, and Fill walks
 * the list and places each result at its dotted path.
 */
#include "engine/core/RunReport.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Entry {
    int id;
    std::string name;
    RunReport::Section fill;
};
// A function-local static is built on first use, so a static initializer in another file can
// already add a section.
std::vector<Entry>& Entries() {
    static std::vector<Entry> e;
    return e;
}
int gNext = 1;
bool gWanted = true;
RunReport::DuplicateHandler& Strict() {
    static RunReport::DuplicateHandler handler;
    return handler;
}
}  // namespace

void RunReport::SetWanted(bool wanted) {
    gWanted = wanted;
}

bool RunReport::Wanted() {
    return gWanted;
}

int RunReport::AddSection(std::string name, Section fill) {
    auto& e = Entries();
    if (std::erase_if(e, [&](const Entry& x) { return x.name == name; }) > 0) {
        const std::string message = "Run report section '" + name +
                                    "' was added twice; the new one replaces the old (remove "
                                    "a section before adding it again)";
        if (Strict()) {
            Log::Error(message);
            Strict()(message);
        } else {
            Log::Warning(message);
        }
    }
    // A replacement gets a fresh id, so the id of the section it replaced matches nothing and a
    // late RemoveSection with it leaves the new one in place.
    e.push_back({gNext, std::move(name), std::move(fill)});
    return gNext++;
}

RunReport::DuplicateHandler RunReport::SetStrict(DuplicateHandler onDuplicate) {
    return std::exchange(Strict(), std::move(onDuplicate));
}

void RunReport::RemoveSection(int id) {
    std::erase_if(Entries(), [id](const Entry& x) { return x.id == id; });
}

void RunReport::Fill(nlohmann::json& report) {
    for (auto& e : Entries()) {
        nlohmann::json section = nlohmann::json::object();
        e.fill(section);
        // "modes.race" is report["modes"]["race"]: several systems share one heading.
        nlohmann::json* at = &report;
        std::string_view rest = e.name;
        // For "modes.race" the first pass steps into "modes" and leaves "race", which has no dot
        // and ends the loop. A heading that holds something other than an object is overwritten
        // with an empty one.
        for (size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
            nlohmann::json& next = (*at)[std::string(rest.substr(0, dot))];
            if (!next.is_object()) next = nlohmann::json::object();
            at = &next;
            rest.remove_prefix(dot + 1);
        }
        (*at)[std::string(rest)] = std::move(section);
    }
}

}  // namespace engine
