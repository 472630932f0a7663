/*
 * Ties the Escape key to the nearest interface view above this component. Awake finds the view and
 * subscribes to its shown and hidden events, which switch the component on and off, so Update
 * listens for the key only while it is enabled. A close also records the frame number in a static
 * shared by all instances, which other code can query.
 */
#include "game/controls/EscCloseContainer.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/views/UIView.h"
#include "game/flow/AdsManager.h"
#include "game/services/PlatformDetector.h"

namespace KeyPress {

void EscCloseContainer::Reflect(engine::TypeBuilder<EscCloseContainer>& t) {
    t.Field("additionalEventToPerform", &EscCloseContainer::additionalEventToPerform)
        .Method("DisableBackBtn", &EscCloseContainer::DisableBackBtn)
        .Method("EnableBackBtn", &EscCloseContainer::EnableBackBtn);
}

// The search starts at tr itself, so a view on the same object wins over one further up. A null tr
// gives null.
engine::UIView* EscCloseContainer::FindFirstConatiner(engine::Transform* tr) {
    for (; tr; tr = tr->parent())
        if (auto* view = tr->GetComponent<engine::UIView>()) return view;
    return nullptr;
}

void EscCloseContainer::Awake() {
    const bool mobile = PlatformDetector::IsMobile();
    if (mobile) engine::Object::Destroy(gameObject());
    _linkedContiner = FindFirstConatiner(transform());
    engine::UIView* view = _linkedContiner.Get();
    // A component on its way out must not be switched by the view later.
    if (!view || mobile) return;
    // The view holds these callbacks, so the shown event can enable this component again after the
    // hidden one has disabled it.
    view->onHidden.Add([this] { DisableBackBtn(); }, this);
    view->onShown.Add([this] { EnableBackBtn(); }, this);
}

void EscCloseContainer::Unhook() {
    engine::UIView* view = _linkedContiner.Get();
    if (!view) return;
    view->onHidden.RemoveOwner(this);
    view->onShown.RemoveOwner(this);
}

void EscCloseContainer::OnDestroy() {
    Unhook();
}

void EscCloseContainer::OnEscape() {
    if (AdsManager::IsInAd()) return;
    if (engine::UIView* view = _linkedContiner.Get()) {
        // IsShown must be read before Hide changes it. Hiding a view that was not shown leaves the
        // frame unmarked.
        if (view->IsShown()) closedFrame_ = engine::Time::frameCount();
        view->Hide();
    }
    // Raised even when no view was found, so the component also works as a plain Escape listener.
    additionalEventToPerform.Invoke();
}

bool EscCloseContainer::ClosedThisFrame() {
    return closedFrame_ == engine::Time::frameCount();
}

void EscCloseContainer::Update() {
    if (engine::Input::keyboardPresent() && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        OnEscape();
}

}  // namespace KeyPress

ENGINE_REGISTER(KeyPress::EscCloseContainer)
