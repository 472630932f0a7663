#pragma once
// Evaluates the input map once per frame: the smoothed and raw value of every named axis and
// the held / down / up state of every named button.
#include <string_view>
#include <vector>

#include "engine/input/InputMap.h"

namespace engine {

class InputDevices;
class VirtualControls;

class NamedInputs {
public:
    NamedInputs() = default;
    NamedInputs(const NamedInputs&) = delete;
    NamedInputs& operator=(const NamedInputs&) = delete;

    struct Value {
        float axis = 0.0f;  // smoothed (keys), processed (analog)
        float raw = 0.0f;   // without smoothing
        bool held = false;
        bool down = false;
        bool up = false;
    };

    // Replaces the map; every smoothed value starts again from 0.
    void SetMap(InputMap map);
    const InputMap& map() const { return map_; }

    // Start of a frame, after the devices advanced. `deltaTime` in unscaled seconds.
    void Update(const InputDevices& devices, const VirtualControls& virtuals, float deltaTime);

    // Null for names the map does not have.
    const Value* Find(std::string_view name) const;

    // Analog value past a dead zone, rescaled so it still spans 0..1 beyond it.
    static float ApplyDeadZone(float value, float deadZone);
    // An analog binding presses its button at this value.
    static constexpr float kPressPoint = 0.5f;

private:
    struct BindingState {
        float value = 0.0f;  // smoothed key value
        bool held = false;   // analog sources: above the press point last frame
    };
    struct Entry {
        const std::vector<InputBinding>* bindings = nullptr;
        std::vector<BindingState> state;
        Value value;
    };
    void UpdateEntry(Entry& e, const InputDevices& devices, const VirtualControls& virtuals,
                     float dt);

    InputMap map_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
