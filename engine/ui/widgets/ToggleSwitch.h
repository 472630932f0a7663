#pragma once
// The view kit's sliding switch: a toggle whose knob slides between two positions and whose
// background blends between two colours. Code can set it with or without the slide and with
// or without raising onValueChanged.
#include "engine/math/Vec2.h"
#include "engine/ui/widgets/Toggle.h"

namespace engine {

class RectTransform;

class ToggleSwitch final : public Toggle {
    ENGINE_TYPE(ToggleSwitch, Toggle)

    Ref<RectTransform> knob;
    Vec2 knobOffPosition{-20.0f, 0.0f};  // knob anchoredPosition when off / on
    Vec2 knobOnPosition{20.0f, 0.0f};
    Ref<Graphic> background;
    Color offColor{0.6f, 0.6f, 0.6f, 1.0f};
    Color onColor{0.2f, 0.7f, 0.3f, 1.0f};
    float switchDuration = 0.15f;  // seconds, unscaled

    void SetIsOn(bool on, bool animate, bool notify) { Set(on, notify, animate); }
    // 0 = fully off, 1 = fully on; between while sliding.
    float knobProgress() const { return progress_; }
    bool isSliding() const { return progress_ != (isOn() ? 1.0f : 0.0f); }

    void Update() override;

protected:
    void Refresh(bool animate) override;

private:
    void Apply();
    float progress_ = 0.0f;
};

}  // namespace engine
