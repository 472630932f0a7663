#pragma once
// Layer names (0..31) and layer masks. Layers 0-7 carry the engine's built-in names; the
// content's layer table (content/layers.json) names the rest.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }
    static constexpr LayerMask Everything() { return LayerMask(~0); }
};

class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unnamed
    static void SetName(int layer, std::string name);
    static int GetMask(std::initializer_list<std::string_view> names);
    // Reads {"8": "Car", ...} from a JSON file; bad entries are logged and skipped.
    static bool LoadTable(const std::string& path);
};

}  // namespace engine
