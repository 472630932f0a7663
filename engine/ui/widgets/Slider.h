#pragma once
// A value between minValue and maxValue picked by pressing or dragging along the slider.
// fillRect is stretched up to the value and handleRect placed at it (both anchored in their
// parents). The track is the handle's parent rect, else the fill's, else the slider's own.
#include "engine/core/EnumNames.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Event.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
    ENGINE_TYPE(Slider, Selectable)

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Action<float> onValueChanged;
    // Designer calls raised with the new value after the code listeners ("onValueChanged").
    BoundEvent onValueChangedCalls;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    bool TakesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Start() override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 screenPoint);

    float value_ = 0.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop",
                  "TopToBottom")
