#pragma once
// Implemented by UI components that react to pointers. The event system walks up from the
// graphic a pointer hits to the first enabled component that takes each kind of event, so a
// label inside a button sends its clicks to the button, and a drag on that button reaches
// the scroll list around it.
#include "engine/ui/events/PointerEventData.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Released over the same handler that took the press.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}

    virtual bool TakesPress() const { return true; }
    virtual bool TakesDrag() const { return false; }
    virtual bool TakesScroll() const { return false; }
};

}  // namespace engine
