/*
 * Hands out process-wide integer ids for property names and maps them back. Both directions share
 * one table behind a mutex, so they may be called from several threads.
 */
#include "engine/render/data/Shader.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct IdTable {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    // A name's id is its index here, so entries are never removed or reordered.
    std::vector<std::string> names{""};  // index 0 is "no property"
};

IdTable& Table() {
    // Built on first use, so other static initialisers can already ask for ids.
    static IdTable table;
    return table;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    IdTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

std::string Shader::IDToName(int id) {
    IdTable& t = Table();
    std::lock_guard lock(t.mutex);
    if (id <= 0 || id >= static_cast<int>(t.names.size())) return {};
    // Returned as a copy, since a later PropertyToID() may move the strings once the lock is
    // released.
    return t.names[static_cast<size_t>(id)];
}

}  // namespace engine
