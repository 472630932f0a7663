#pragma once
// Paint colour picker: a saturation/value square for the current hue with a hue bar beside
// it. Press or drag in either to pick; code reads and sets the colour directly.
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/events/PointerHandler.h"

namespace engine {

class ColorPicker final : public Graphic, public PointerHandler {
    ENGINE_TYPE(ColorPicker, Graphic)

    bool interactable = true;
    float hueBarFraction = 0.15f;  // of the width, on the right
    float gap = 6.0f;              // canvas units between square and bar
    Action<Color> onColorChanged;

    Color color() const;
    // Raises onColorChanged when the colour changes. Grey keeps the current hue.
    void SetColor(Color c) { Set(c, true); }
    void SetColorWithoutNotify(Color c) { Set(c, false); }
    float hue() const { return h_; }
    float saturation() const { return s_; }
    float value() const { return v_; }

    // Where the square and the bar are, in window pixels.
    UiRect SquareRect() const;
    UiRect HueBarRect() const;

    bool TakesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    void Populate(UiDrawContext& ctx, const RectTransform& rt) override;

private:
    enum class Part { None, Square, HueBar };
    void Set(Color c, bool notify);
    void SetHsv(float h, float s, float v);
    void PickAt(Vec2 p);

    float h_ = 0.0f, s_ = 0.0f, v_ = 1.0f, alpha_ = 1.0f;
    Part dragging_ = Part::None;
};

}  // namespace engine
