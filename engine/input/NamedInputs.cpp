/*
 * Turns device state into one value per named input, once per frame. SetMap builds an entry for
 * each name with a state slot for each binding; Update evaluates the bindings against the devices
 * and virtual controls and merges them into the value Find returns. The slots carry the smoothed
 * key value and the analog held flag from one Update to the next, so a second Update in a frame
 * would advance the smoothing twice and lose analog down and up edges.
 */
#include "engine/input/NamedInputs.h"

#include <cmath>

#include "engine/input/InputDevices.h"
#include "engine/input/VirtualControls.h"

namespace engine {
namespace {

float MoveTowards(float current, float target, float maxDelta) {
    // Lands exactly on the target instead of stepping past it and oscillating.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

// The value farther from rest; ties keep the first.
float Stronger(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

}  // namespace

float NamedInputs::ApplyDeadZone(float value, float deadZone) {
    const float a = std::fabs(value);
    if (a <= deadZone) return 0.0f;
    if (deadZone <= 0.0f) return value;
    // With a dead zone of 0.2, an input of 0.6 gives 0.4 / 0.8 = 0.5 and an input of 1 still gives
    // 1.
    return std::copysign((a - deadZone) / (1.0f - deadZone), value);
}

void NamedInputs::SetMap(InputMap map) {
    map_ = std::move(map);
    entries_.clear();
    for (const auto& [name, bindings] : map_.inputs) {
        Entry e;
        // Points into map_, so the map has to be stored before this loop and its binding lists
        // must stay put until the next SetMap.
        e.bindings = &bindings;
        e.state.resize(bindings.size());
        entries_.emplace(name, std::move(e));
    }
}

void NamedInputs::Update(const InputDevices& devices, const VirtualControls& virtuals,
                         float deltaTime) {
    // A NaN, infinite or negative time step counts as 0: key smoothing stands still for that
    // frame, while raw values and button states still update.
    const float dt = std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime : 0.0f;
    for (auto& [name, e] : entries_) UpdateEntry(e, devices, virtuals, dt);
}

void NamedInputs::UpdateEntry(Entry& e, const InputDevices& devices,
                              const VirtualControls& virtuals, float dt) {
    Value v;
    for (size_t i = 0; i < e.bindings->size(); ++i) {
        const InputBinding& b = (*e.bindings)[i];
        BindingState& s = e.state[i];
        float smooth = 0.0f;
        float raw = 0.0f;
        bool held = false, down = false, up = false;

        if (b.source == InputBinding::Source::Keys) {
            const ButtonState& pos = devices.Key(b.positive);
            const ButtonState& neg = devices.Key(b.negative);
            const float target = (pos.held() ? 1.0f : 0.0f) - (neg.held() ? 1.0f : 0.0f);
            // Snap drops the old direction at once: at 0.8 with target -1 and a step of 0.3, the
            // value becomes -0.3 rather than 0.5.
            if (b.snap && target * s.value < 0.0f) s.value = 0.0f;
            s.value = target != 0.0f ? MoveTowards(s.value, target, b.sensitivity * dt)
                                     : MoveTowards(s.value, 0.0f, b.gravity * dt);
            // The dead zone hides only the output; s.value keeps growing beneath it, so small
            // steps still add up.
            smooth = std::fabs(s.value) < b.deadZone ? 0.0f : s.value;
            raw = target;
            held = pos.held();
            down = pos.down();
            up = pos.up();
        } else {
            float value = 0.0f;
            switch (b.source) {
                case InputBinding::Source::MouseX:
                    value = devices.mouseDelta().x;
                    break;
                case InputBinding::Source::MouseY:
                    value = devices.mouseDelta().y;
                    break;
                case InputBinding::Source::MouseWheel:
                    value = devices.scrollDelta().y;
                    break;
                case InputBinding::Source::ControllerAxis:
                    value = ApplyDeadZone(devices.ControllerAxisValue(b.axis), b.deadZone);
                    break;
                case InputBinding::Source::Virtual:
                    value = ApplyDeadZone(virtuals.Get(b.virtualPath), b.deadZone);
                    break;
                case InputBinding::Source::Keys:
                    break;
            }
            const bool pointer = b.source == InputBinding::Source::MouseX ||
                                 b.source == InputBinding::Source::MouseY ||
                                 b.source == InputBinding::Source::MouseWheel;
            // Pointer movement is unbounded: its dead zone only cuts jitter, nothing is rescaled.
            if (pointer && std::fabs(value) < b.deadZone) value = 0.0f;
            value *= b.sensitivity;
            // Inverting before the press test lets the negative side of an axis press the button.
            // For keys the sign flips later and leaves the held state alone.
            if (b.invert) value = -value;
            smooth = raw = value;
            held = value >= kPressPoint;
            down = held && !s.held;
            up = !held && s.held;
            s.held = held;
        }
        if (b.source == InputBinding::Source::Keys && b.invert) {
            smooth = -smooth;
            raw = -raw;
        }
        v.axis = Stronger(v.axis, smooth);
        v.raw = Stronger(v.raw, raw);
        v.held = v.held || held;
        v.down = v.down || down;
        v.up = v.up || up;
    }
    e.value = v;
}

const NamedInputs::Value* NamedInputs::Find(std::string_view name) const {
    // The map's transparent comparator looks up the view without building a string. The returned
    // pointer stays valid across Updates, until SetMap.
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second.value;
}

}  // namespace engine
