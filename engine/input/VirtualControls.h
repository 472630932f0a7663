#pragma once
// Values of on-screen controls by control path ("<Gamepad>/leftStick/x",
// "<Gamepad>/buttonSouth"). Touch UI writes them; bindings with a "virtual" path read them.
// A control reads 0 until something writes it.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class VirtualControls {
public:
    void Set(std::string_view path, float value) {
        auto it = values_.find(path);
        if (it == values_.end()) {
            values_.emplace(std::string(path), value);
        } else {
            it->second = value;
        }
    }
    float Get(std::string_view path) const {
        auto it = values_.find(path);
        return it == values_.end() ? 0.0f : it->second;
    }
    void Clear() { values_.clear(); }

private:
    std::map<std::string, float, std::less<>> values_;
};

}  // namespace engine
