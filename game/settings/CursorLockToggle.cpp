/*
 * Links the settings switch to the cursor preference and the preference to the camera input. The
 * switch changes the preference, whose event makes an enabled listener copy the flag into its
 * input component.
 */
#include "game/settings/CursorLockToggle.h"

#include "engine/core/Reflect.h"
#include "game/services/CursorLocker.h"
#include "game/vehicle/CarControllerInput.h"

void CursorLockToggle::Reflect(engine::TypeBuilder<CursorLockToggle>& t) {
    t.Method("SwitchLockState", &CursorLockToggle::SwitchLockState);
}

void CursorLockToggle::SwitchLockState(bool newValue) {
    // The switch means "lock" and the preference means "unlock", hence the negation: on stores
    // false.
    CursorLocker::SetNewPreference(!newValue);
}

void CursorLockerListener::Reflect(engine::TypeBuilder<CursorLockerListener>&) {}

void CursorLockerListener::OnEnable() {
    CursorLocker::OnPreferencesChanged.Add([this] { Apply(); }, this);
}

void CursorLockerListener::OnDisable() {
    CursorLocker::OnPreferencesChanged.RemoveOwner(this);
}

void CursorLockerListener::Apply() {
    // Without an input component on the same object, nothing happens.
    if (auto* input = GetComponent<Vexa::CarControllerInput>())
        input->RotateCameraWithMousePressed = CursorLocker::UnlockCursorDuringGameplay;
}

ENGINE_REGISTER(CursorLockToggle)
ENGINE_REGISTER(CursorLockerListener)
