/*
 * Mutes the game's sound through GlobalVolumeManager when the app loses focus and lifts that mute
 * on return.
 */
#include "game/flow/AppFocus.h"

#include "engine/core/Reflect.h"
#include "game/services/GlobalVolumeManager.h"

void AppFocus::Reflect(engine::TypeBuilder<AppFocus>&) {}

void AppFocus::OnApplicationFocus(bool focused) {
    if (focused)
        GlobalVolumeManager::UnMuteSoundFocus();
    else
        GlobalVolumeManager::MuteSoundFocus();
}

ENGINE_REGISTER(AppFocus)
