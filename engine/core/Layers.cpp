/*
 * Keeps one table of 32 layer names for the whole process and translates between names, indexes
 * and bit masks. LoadTable writes through SetName, so a loaded entry can also replace a built-in
 * name.
 */
#include "engine/core/Layers.h"

#include <array>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

// Unnamed layers hold an empty string, so an empty name is refused first; otherwise it would match
// layer 3. If two layers share a name, the lower index wins.
int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return "";
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("Layer index {} is outside 0..31", layer);
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

// Unknown names add no bit. With the built-in names, "Water" and "UI" give 16 | 32 = 48.
int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

bool Layers::LoadTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    // Parsing without exceptions turns broken JSON into a value that is not an object, so the next
    // check catches it too.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        Log::Error("{}: the layer table must be an object of \"index\": \"name\"", path);
        return false;
    }
    for (auto& [key, value] : j.items()) {
        int layer = -1;
        // A key without a number throws and leaves -1, which the range check skips.
        try {
            layer = std::stoi(key);
        } catch (...) {
        }
        if (layer < 0 || layer >= kCount || !value.is_string()) {
            Log::Warning("{}: skipped layer entry '{}'", path, key);
            continue;
        }
        SetName(layer, value.get<std::string>());
    }
    return true;
}

}  // namespace engine
