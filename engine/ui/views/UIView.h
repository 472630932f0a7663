#pragma once
// A screen or panel that shows and hides with a short fade and scale (in unscaled time, so
// it also animates while the game is paused). Hidden views are inactive objects; while a
// view fades out it no longer takes input.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class CanvasGroup;

class UIView final : public Behaviour {
    ENGINE_TYPE(UIView, Behaviour)

    float showDuration = 0.2f;  // seconds, unscaled
    float hideDuration = 0.15f;
    float hiddenScale = 0.9f;  // scale at the hidden end of the animation
    bool startShown = true;

    Action<> onShown;   // the view has finished appearing
    Action<> onHidden;  // the view has finished disappearing

    void Show(bool animate = true);
    void Hide(bool animate = true);
    void HideInstant() { Hide(false); }
    // Shown from Show() on until a hide has finished.
    bool IsShown() const { return state_ != State::Hidden; }
    bool IsAnimating() const { return state_ == State::Showing || state_ == State::Hiding; }
    bool IsHiding() const { return state_ == State::Hiding; }
    // 0 hidden .. 1 shown.
    float visibility() const { return progress_; }

    void Awake() override;
    void Update() override;

private:
    enum class State { Hidden, Showing, Shown, Hiding };
    CanvasGroup* Group();
    void Apply();
    void Finish();

    State state_ = State::Shown;
    float progress_ = 1.0f;
};

}  // namespace engine
