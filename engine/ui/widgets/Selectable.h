#pragma once
// Base of the interactive widgets: an interactable switch (also driven by canvas groups
// above), pointer hover/press state, and colour transitions of a target graphic between
// normal, highlighted, pressed and disabled. Subclasses override the pointer handlers and
// call the base version to keep the state right.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/events/PointerHandler.h"

namespace engine {

class Graphic;
template <class S>
class RecordBuilder;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds, unscaled

    static void Reflect(RecordBuilder<ColorBlock>& r);
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour, public PointerHandler {
    ENGINE_TYPE(Selectable, Behaviour)

    bool interactable = true;
    // Graphic whose tint follows the state; the graphic on this object when unset.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Own switch and every canvas group above.
    bool IsInteractable() const;
    SelectionState currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    Color StateColor(SelectionState s) const;
    // Moves the target graphic's tint towards the state colour; `instant` jumps.
    void ApplyTransition(bool instant);

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeTime_ = 0.0f;
    bool fading_ = false;
};

}  // namespace engine
