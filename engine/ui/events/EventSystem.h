#pragma once
// Routes the mouse and touches to the UI: each frame it finds the top-most raycast target
// under every pointer and sends enter/exit, down/up, click, drag (with delta) and scroll to
// the handlers above it. The UI module owns it and gives it the hit targets of each layout.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

class Component;
class Graphic;
class PointerHandler;

// A graphic pointers can hit, in draw order.
struct UiHitTarget {
    Ref<Graphic> graphic;
    UiRect screenRect;
    bool clipped = false;
    UiRect clip;
};

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the current runtime's UI module (null without one).
    static EventSystem* current();

    // Movement (pixels) after which a press turns into a drag.
    float dragThreshold = 8.0f;

    void SetTargets(std::vector<UiHitTarget> targets) { targets_ = std::move(targets); }
    const std::vector<UiHitTarget>& targets() const { return targets_; }

    // The top-most raycast target at `screenPoint`, or null.
    Graphic* Raycast(Vec2 screenPoint) const;
    bool IsPointerOverUI(Vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
    // Whether the mouse or any finger is over the UI now.
    bool IsPointerOverUI() const;

    // Reads this frame's mouse and touches from Input and dispatches.
    void Process();
    // One pointer's state this frame; Process calls it for each pointer.
    void ProcessPointer(int pointerId, Vec2 position, bool pressedNow, bool releasedNow,
                        Vec2 scroll = Vec2::Zero());
    // The pointer is gone (finger lifted last frame): exit what it hovered.
    void RemovePointer(int pointerId);

    // What the pointer hovers / pressed (null when nothing).
    Component* hovered(int pointerId = PointerEventData::kMouse) const;
    Component* pressed(int pointerId = PointerEventData::kMouse) const;

    // Drops every pointer's state, sending exits (scene unloads, tests).
    void Reset();

private:
    struct Pointer {
        PointerEventData data;
        Ref<Component> hovered;
        Ref<Component> press;
        Ref<Component> drag;
        bool known = false;
    };

    std::vector<UiHitTarget> targets_;
    std::map<int, Pointer> pointers_;
};

}  // namespace engine
