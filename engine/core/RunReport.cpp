#include "engine/core/RunReport.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {
struct Entry {
    int id;
    std::string name;
    RunReport::Section fill;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> e;
    return e;
}
int gNext = 1;
bool gWanted = true;
}  // namespace

void RunReport::SetWanted(bool wanted) {
    gWanted = wanted;
}

bool RunReport::Wanted() {
    return gWanted;
}

int RunReport::AddSection(std::string name, Section fill) {
    auto& e = Entries();
    std::erase_if(e, [&](const Entry& x) { return x.name == name; });
    e.push_back({gNext, std::move(name), std::move(fill)});
    return gNext++;
}

void RunReport::RemoveSection(int id) {
    std::erase_if(Entries(), [id](const Entry& x) { return x.id == id; });
}

void RunReport::Fill(nlohmann::json& report) {
    for (auto& e : Entries()) {
        nlohmann::json section = nlohmann::json::object();
        e.fill(section);
        report[e.name] = std::move(section);
    }
}

}  // namespace engine
