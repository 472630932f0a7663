/*
 * Runs a four-state show and hide animation on one progress value between 0 and 1. Show and Hide
 * choose the direction, Update moves the progress, Apply turns it into alpha, scale and input
 * flags, and Finish settles the state and raises the event. Progress survives a change of
 * direction, so a view can turn round halfway without a jump.
 */
#include "engine/ui/views/UIView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void UIView::Reflect(TypeBuilder<UIView>& t) {
    // Designer calls: Show(animate), Hide(animate), HideInstant().
    t.Field("showDuration", &UIView::showDuration)
        .Field("hideDuration", &UIView::hideDuration)
        .Field("hiddenScale", &UIView::hiddenScale)
        .Field("startShown", &UIView::startShown)
        .Method("Show", &UIView::Show)
        .Method("Hide", &UIView::Hide)
        .Method("HideInstant", &UIView::HideInstant);
}

CanvasGroup* UIView::Group() {
    CanvasGroup* g = GetComponent<CanvasGroup>();
    return g ? g : gameObject()->AddComponent<CanvasGroup>();
}

// Settles the starting state directly, so neither onShown nor onHidden is raised here.
void UIView::Awake() {
    Group();
    if (startShown) {
        state_ = State::Shown;
        progress_ = 1.0f;
        Apply();
    } else {
        state_ = State::Hidden;
        progress_ = 0.0f;
        Apply();
        gameObject()->SetActive(false);
    }
}

void UIView::Show(bool animate) {
    if (state_ == State::Shown || state_ == State::Showing) return;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    state_ = State::Showing;
    // An interrupted hide goes on from where it was: at progress 0.4 with a 0.2 s show, 0.12 s
    // remain.
    if (!animate || showDuration <= 0.0f) progress_ = 1.0f;
    Apply();
    if (progress_ >= 1.0f) Finish();
}

void UIView::Hide(bool animate) {
    if (state_ == State::Hidden) return;
    // A repeated animated hide changes nothing, while an instant one cuts the running fade short.
    if (state_ == State::Hiding && animate) return;
    state_ = State::Hiding;
    // Hiding from an inactive object (never shown this session) cannot animate.
    if (!animate || hideDuration <= 0.0f || !gameObject()->activeInHierarchy()) progress_ = 0.0f;
    Apply();
    if (progress_ <= 0.0f) Finish();
}

void UIView::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (state_ == State::Showing) {
        // The floor keeps the division valid if the duration is set to zero during the animation.
        progress_ = std::min(1.0f, progress_ + dt / std::max(showDuration, 1e-4f));
    } else if (state_ == State::Hiding) {
        progress_ = std::max(0.0f, progress_ - dt / std::max(hideDuration, 1e-4f));
    } else {
        return;
    }
    Apply();
    if ((state_ == State::Showing && progress_ >= 1.0f) ||
        (state_ == State::Hiding && progress_ <= 0.0f)) {
        Finish();
    }
}

void UIView::Apply() {
    // Ease out: quick start, soft landing.
    const float t = 1.0f - (1.0f - progress_) * (1.0f - progress_);
    CanvasGroup* g = Group();
    g->alpha = t;
    g->interactable = state_ == State::Shown || state_ == State::Showing;
    g->blocksRaycasts = state_ != State::Hidden && state_ != State::Hiding;
    // With hiddenScale 0.9, progress 0.5 gives t = 0.75 and a scale of 0.975.
    const float s = hiddenScale + (1.0f - hiddenScale) * t;
    transform()->SetLocalScale({s, s, 1.0f});
}

void UIView::Finish() {
    if (state_ == State::Showing) {
        state_ = State::Shown;
        Apply();
        onShown.Invoke();
    } else if (state_ == State::Hiding) {
        // State, look and activity are all settled before the event, so a handler that calls Show
        // again is not undone afterwards.
        state_ = State::Hidden;
        Apply();
        gameObject()->SetActive(false);
        onHidden.Invoke();
    }
}

}  // namespace engine

ENGINE_REGISTER(engine::UIView)
