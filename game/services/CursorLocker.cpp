/*
 * Switches the platform cursor between locked and hidden, and free and visible.
 */
#include "game/services/CursorLocker.h"

#include "engine/platform/Application.h"

void CursorLocker::LockCursor() {
    if (UnlockCursorDuringGameplay) return;
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    engine::Cursor::SetVisible(false);
}

void CursorLocker::UnlockCursor() {
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    engine::Cursor::SetVisible(true);
}

void CursorLocker::SetNewPreference(bool newPref) {
    // Stored before the event fires because listeners read this flag. The current lock state is
    // left as it is.
    UnlockCursorDuringGameplay = newPref;
    OnPreferencesChanged.SafeInvoke();
}
