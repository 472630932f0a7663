#pragma once
// An on/off switch: a click flips it; `graphic` (the checkmark) is shown while on.
#include "engine/core/BoundEvent.h"
#include "engine/core/Event.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Toggle : public Selectable {
    ENGINE_TYPE(Toggle, Selectable)

    Ref<Graphic> graphic;
    Action<bool> onValueChanged;
    // Designer calls raised with the new state after the code listeners ("onValueChanged").
    BoundEvent onValueChangedCalls;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on) { Set(on, true, true); }
    // Changes the value and its look without raising anything (loading settings).
    void SetIsOnWithoutNotify(bool on) { Set(on, false, false); }

    void OnPointerClick(const PointerEventData& e) override;
    void Start() override;

protected:
    void Set(bool on, bool notify, bool animate);
    // Brings the look in line with isOn(); `animate` may ease instead of jumping.
    virtual void Refresh(bool animate);

private:
    bool isOn_ = false;
};

}  // namespace engine
