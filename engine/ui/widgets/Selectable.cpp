/*
 * Tracks pointer hover and press in two flags, derives one selection state from them and the
 * interactable switch, and fades a graphic's tint to that state's colour. Pointer handlers change
 * a flag and call ApplyTransition, which either jumps or records the fade's start, end and clock.
 * Update then advances the fade. The state is worked out on demand rather than stored, so there is
 * no copy of it to keep in step.
 */
#include "engine/ui/widgets/Selectable.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void ColorBlock::Reflect(RecordBuilder<ColorBlock>& r) {
    r.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableOf(gameObject());
}

SelectionState Selectable::currentState() const {
    // The order of the tests is the priority. A press held while the pointer slides off stays
    // Pressed, because OnPointerExit clears only the hover flag.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState s) const {
    Color c = colors.normalColor;
    switch (s) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::ApplyTransition(bool instant) {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    const Color target = StateColor(currentState());
    // A zero duration must end here: Update calls this first and then divides by fadeDuration.
    if (instant || colors.fadeDuration <= 0.0f) {
        g->SetTint(target);
        fading_ = false;
        fadeTo_ = target;
        return;
    }
    // Update asks for the same target every frame; without this test each call would reset
    // fadeTime_ and the fade would not advance.
    if (fading_ && fadeTo_ == target) return;
    if (!fading_ && g->tint() == target) return;
    // Starting from the tint now shown lets a fade be interrupted halfway without a jump.
    fadeFrom_ = g->tint();
    fadeTo_ = target;
    fadeTime_ = 0.0f;
    fading_ = true;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    ApplyTransition(false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    ApplyTransition(false);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pointerDown_ = true;
    ApplyTransition(false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    ApplyTransition(false);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTransition(true);
}

void Selectable::OnDisable() {
    // Clearing both flags keeps a widget from coming back Highlighted or Pressed when it is
    // enabled again.
    pointerInside_ = pointerDown_ = false;
    ApplyTransition(true);
}

void Selectable::Update() {
    // Groups above can switch interactability without telling us.
    ApplyTransition(false);
    if (!fading_) return;
    Graphic* g = targetGraphic.Get();
    if (!g) {
        fading_ = false;
        return;
    }
    fadeTime_ += Time::unscaledDeltaTime();
    // With a fadeDuration of 0.1, 0.05 seconds gives t = 0.5, halfway between the two colours.
    const float t = std::clamp(fadeTime_ / colors.fadeDuration, 0.0f, 1.0f);
    g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
    if (t >= 1.0f) fading_ = false;
}

}  // namespace engine

ENGINE_REGISTER(engine::Selectable)
