#pragma once
// EscCloseContainer: Escape closes the interface view this sits in (only while that view is
// shown), then raises an optional event. Phones have no Escape: there it removes itself.
#include "engine/core/BoundEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
class UIView;
}  // namespace engine

namespace KeyPress {

class EscCloseContainer : public engine::Behaviour {
    ENGINE_TYPE(EscCloseContainer, engine::Behaviour)

    engine::Ref<engine::UIView> _linkedContiner;
    engine::BoundEvent additionalEventToPerform;

    void DisableBackBtn() { SetEnabled(false); }
    void EnableBackBtn() { SetEnabled(true); }
    // The view on `tr` or on its nearest ancestor that has one.
    static engine::UIView* FindFirstConatiner(engine::Transform* tr);

    // What one Escape press does (hide the view, raise the event); skipped during an ad.
    void OnEscape();
    // Whether an Escape closed a view this frame (the pause key then leaves the game running).
    static bool ClosedThisFrame();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Unhook();
    static inline int closedFrame_ = -1;
};

}  // namespace KeyPress
