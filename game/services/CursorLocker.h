#pragma once
// CursorLocker: the desktop player's cursor lock preference. While the preference says the
// cursor stays free during play (the default), LockCursor does nothing.
#include "engine/core/Event.h"

class CursorLocker {
public:
    CursorLocker() = delete;

    static inline bool UnlockCursorDuringGameplay = true;
    static inline engine::Action<> OnPreferencesChanged;

    static void LockCursor();
    static void UnlockCursor();
    static void SetNewPreference(bool newPref);
};
