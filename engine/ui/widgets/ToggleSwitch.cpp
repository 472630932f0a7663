/*
 * Slides a knob and blends a background by moving a 0..1 progress towards the toggle's state.
 * Refresh snaps the progress when no animation is wanted; otherwise Update steps it each frame,
 * and Apply turns it into a position and a colour.
 */
#include "engine/ui/widgets/ToggleSwitch.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ToggleSwitch::Reflect(TypeBuilder<ToggleSwitch>& t) {
    t.Field("knob", &ToggleSwitch::knob)
        .Field("knobOffPosition", &ToggleSwitch::knobOffPosition)
        .Field("knobOnPosition", &ToggleSwitch::knobOnPosition)
        .Field("background", &ToggleSwitch::background)
        .Field("offColor", &ToggleSwitch::offColor)
        .Field("onColor", &ToggleSwitch::onColor)
        .Field("switchDuration", &ToggleSwitch::switchDuration);
}

void ToggleSwitch::Refresh(bool animate) {
    Toggle::Refresh(animate);
    // When animating, progress_ is left alone, so a flip in mid-slide turns back from where the
    // knob is.
    if (!animate || switchDuration <= 0.0f) progress_ = isOn() ? 1.0f : 0.0f;
    Apply();
}

void ToggleSwitch::Update() {
    Selectable::Update();
    const float target = isOn() ? 1.0f : 0.0f;
    if (progress_ == target) return;
    // A frame of 0.03 seconds with a duration of 0.15 moves the progress by 0.2.
    const float step = switchDuration > 0.0f ? Time::unscaledDeltaTime() / switchDuration : 1.0f;
    // Limiting to the target makes progress_ land on it exactly, which the equality test above
    // needs.
    progress_ = target > progress_ ? std::min(target, progress_ + step)
                                   : std::max(target, progress_ - step);
    Apply();
}

void ToggleSwitch::Apply() {
    // Smoothstep so the knob eases in and out of its ends.
    const float t = progress_ * progress_ * (3.0f - 2.0f * progress_);
    if (RectTransform* k = knob.Get()) {
        k->anchoredPosition = Vec2::Lerp(knobOffPosition, knobOnPosition, t);
    }
    if (Graphic* b = background.Get()) b->color = Color::Lerp(offColor, onColor, t);
}

}  // namespace engine

ENGINE_REGISTER(engine::ToggleSwitch)
