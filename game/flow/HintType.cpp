/*
 * Shows a hint until CloseKey stores its key, and hides it at Start when that key exists.
 */
#include "game/flow/HintType.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

void HintType::Reflect(engine::TypeBuilder<HintType>& t) {
    t.Field("SaveKey", &HintType::SaveKey)
        .Field("onlyForSession", &HintType::onlyForSession)
        .Method("CloseKey", &HintType::CloseKey);
}

void HintType::Start() {
    if (SaveKey.empty()) {
        engine::Log::Warning("Hint '{}' has no SaveKey; it is shown every time",
                             gameObject()->name);
        return;
    }
    // This must come before the HasKey check. At 4 s the key from an earlier run is deleted and
    // the hint shows; at 12 s a stored key is kept.
    if (onlyForSession && engine::Time::realtimeSinceStartup() < kSessionStartSeconds)
        engine::Prefs::DeleteKey(SaveKey);
    if (engine::Prefs::HasKey(SaveKey)) CloseKey();
}

void HintType::CloseKey() {
    if (!SaveKey.empty()) engine::Prefs::SetString(SaveKey, "");
    gameObject()->SetActive(false);
}

ENGINE_REGISTER(HintType)
