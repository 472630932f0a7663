/*
 * Turns pointer samples into handler calls. Process feeds each touch and then the mouse to
 * ProcessPointer, which raycasts against the targets of the latest layout and climbs from the hit
 * graphic to find handlers. State kept per pointer id links one frame to the next: what is
 * hovered, what was pressed, what may be dragged. Handlers are held as Refs and looked up again
 * before each use, because a callback can destroy components.
 */
#include "engine/ui/events/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/events/PointerHandler.h"

namespace engine {

namespace {

enum class Want { Any, Press, Drag, Scroll };

// The first enabled handler at or above `hit` that takes `want`.
Component* FindHandler(Graphic* hit, Want want) {
    if (!hit) return nullptr;
    // A disabled handler, or one that does not take this kind of event, lets the search go on
    // upwards, so a scroll over a button can reach a list around it.
    for (Transform* t = hit->transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (!h) continue;
            const bool takes = want == Want::Any || (want == Want::Press && h->TakesPress()) ||
                               (want == Want::Drag && h->TakesDrag()) ||
                               (want == Want::Scroll && h->TakesScroll());
            if (takes) return c.get();
        }
    }
    return nullptr;
}

// A null component casts to null, so callers can pass the result of Get() or FindHandler
// unchecked.
PointerHandler* AsHandler(Component* c) {
    return dynamic_cast<PointerHandler*>(c);
}

}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    Runtime* rt = Runtime::Current();
    UiModule* ui = rt ? rt->FindModule<UiModule>() : nullptr;
    return ui ? &ui->eventSystem() : nullptr;
}

Graphic* EventSystem::Raycast(Vec2 p) const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        // Targets date from the last layout, so a graphic disabled or destroyed since is passed
        // over and one below it can be hit.
        if (!g || !g->isActiveAndEnabled()) continue;
        if (it->clipped && !it->clip.Contains(p)) continue;
        if (it->screenRect.Contains(p)) return g;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    for (const auto& [id, pointer] : pointers_) {
        if (IsPointerOverUI(pointer.data.position)) return true;
    }
    return false;
}

Component* EventSystem::hovered(int pointerId) const {
    // Uses find rather than operator[], so asking about an unknown pointer does not create one.
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.hovered.Get();
}

Component* EventSystem::pressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.press.Get();
}

void EventSystem::Process() {
    const auto& touches = Input::touches();
    for (const Touch& t : touches) {
        const bool down = t.phase == TouchPhase::Began;
        const bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(t.fingerId, t.position, down, up);
    }
    // Fingers reported lifted last frame are gone now.
    std::vector<int> gone;
    for (const auto& [id, p] : pointers_) {
        if (id == PointerEventData::kMouse) continue;
        bool present = false;
        for (const Touch& t : touches) present = present || t.fingerId == id;
        if (!present) gone.push_back(id);
    }
    // Done after the loop, since RemovePointer erases from the map being iterated.
    for (int id : gone) RemovePointer(id);

    // Mouse: skipped on touch-only devices; its button is ignored while fingers are down
    // (mouse emulation of touch would press twice otherwise).
    if (Input::mousePresent() || !Input::touchSupported()) {
        const Vec3 m = Input::mousePosition();
        const bool fingers = !touches.empty();
        ProcessPointer(PointerEventData::kMouse, Vec2(m.x, m.y),
                       !fingers && Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                       Input::mouseScrollDelta());
    }
}

void EventSystem::ProcessPointer(int pointerId, Vec2 position, bool pressedNow, bool releasedNow,
                                 Vec2 scroll) {
    Pointer& p = pointers_[pointerId];
    PointerEventData& d = p.data;
    d.pointerId = pointerId;
    // A pointer seen for the first time has no earlier position, so its delta is zero rather than
    // a jump.
    d.delta = p.known ? position - d.position : Vec2::Zero();
    d.position = position;
    d.scrollDelta = scroll;
    p.known = true;

    Graphic* hit = Raycast(position);

    Component* enter = FindHandler(hit, Want::Any);
    // Handlers are compared, not graphics: moving between two graphics under one handler sends
    // neither exit nor enter.
    if (enter != p.hovered.Get()) {
        if (PointerHandler* old = AsHandler(p.hovered.Get())) old->OnPointerExit(d);
        p.hovered = enter;
        if (PointerHandler* now = AsHandler(enter)) now->OnPointerEnter(d);
    }

    if (scroll != Vec2::Zero()) {
        if (PointerHandler* h = AsHandler(FindHandler(hit, Want::Scroll))) h->OnScroll(d);
    }

    if (pressedNow) {
        d.pressed = true;
        d.dragging = false;
        d.pressPosition = position;
        // Both are fixed at press time, so later moves and the release go to them whatever lies
        // under the pointer by then.
        p.press = FindHandler(hit, Want::Press);
        p.drag = FindHandler(hit, Want::Drag);
        if (PointerHandler* h = AsHandler(p.press.Get())) h->OnPointerDown(d);
    }

    if (d.pressed && !pressedNow) {
        // At the default threshold of 8, a move of (5, 6) from the press point is about 7.8 pixels
        // and stays a press; (6, 6) is about 8.5 and starts a drag.
        if (!d.dragging && p.drag && (position - d.pressPosition).Magnitude() >= dragThreshold) {
            d.dragging = true;
            // A drag taken by something other than what was pressed (a list around a button)
            // cancels the press, so the button does not click at the end of the drag.
            if (p.press && p.press.Get() != p.drag.Get()) {
                if (PointerHandler* h = AsHandler(p.press.Get())) h->OnPointerUp(d);
                p.press = nullptr;
            }
            if (PointerHandler* h = AsHandler(p.drag.Get())) h->OnBeginDrag(d);
        }
        // Also runs in the frame the drag begins. The delta is this frame's movement, not the
        // distance since the press.
        if (d.dragging && d.delta != Vec2::Zero()) {
            if (PointerHandler* h = AsHandler(p.drag.Get())) h->OnDrag(d);
        }
    }

    if (releasedNow && d.pressed) {
        d.pressed = false;
        Component* press = p.press.Get();
        if (PointerHandler* h = AsHandler(press)) {
            h->OnPointerUp(d);
            // A click needs the release to land on the handler that was pressed. p.press is tested
            // again because OnPointerUp may have destroyed the component.
            if (FindHandler(hit, Want::Press) == press && p.press) h->OnPointerClick(d);
        }
        if (d.dragging) {
            if (PointerHandler* h = AsHandler(p.drag.Get())) h->OnEndDrag(d);
        }
        d.dragging = false;
        p.press = nullptr;
        p.drag = nullptr;
    }
}

void EventSystem::RemovePointer(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    // No click is sent here. After an ordinary release, press and drag are already empty and only
    // the exit remains.
    if (PointerHandler* h = AsHandler(p.press.Get())) h->OnPointerUp(p.data);
    if (p.data.dragging) {
        if (PointerHandler* h = AsHandler(p.drag.Get())) h->OnEndDrag(p.data);
    }
    if (PointerHandler* h = AsHandler(p.hovered.Get())) h->OnPointerExit(p.data);
    pointers_.erase(it);
}

void EventSystem::Reset() {
    // Copies the ids first because each removal changes the map.
    std::vector<int> ids;
    for (const auto& [id, p] : pointers_) ids.push_back(id);
    for (int id : ids) RemovePointer(id);
}

}  // namespace engine
