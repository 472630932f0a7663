/*
 * Ties a toggle to the stored mute key and to the player's mute reason. Start waits before calling
 * Initialize, and OnDisable calls it early if the object is hidden first; a flag lets only the
 * first call do the work.
 */
#include "game/settings/VolumeTgl.h"

#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Toggle.h"
#include "game/services/GlobalVolumeManager.h"

void VolumeTgl::Reflect(engine::TypeBuilder<VolumeTgl>& t) {
    t.Field("myToggle", &VolumeTgl::myToggle);
}

void VolumeTgl::Start() {
    StartCoroutine(InitializeLater());
}

engine::Routine VolumeTgl::InitializeLater() {
    // Real time: under the pause menu game time stands still.
    co_await engine::WaitForSecondsRealtime(kInitDelayS);
    Initialize();
}

void VolumeTgl::OnDisable() {
    // Hidden before the wait ended: hook up now, or the switch never works.
    Initialize();
}

void VolumeTgl::OnDestroy() {
    if (myToggle) myToggle->onValueChanged.RemoveOwner(this);
}

void VolumeTgl::Initialize() {
    if (initialized_) return;
    // Set before the toggle is looked up, so a missing toggle is warned about once and not
    // searched for again.
    initialized_ = true;
    if (!myToggle) myToggle = GetComponent<engine::Toggle>();
    if (!myToggle) {
        engine::Log::Warning("VolumeTgl on '{}' has no toggle", gameObject()->name);
        return;
    }
    // Registered with this as owner, which is what OnDestroy uses to remove it; the lambda must
    // not outlive the component.
    myToggle->onValueChanged.Add([this](bool on) { SetNewValue(on); }, this);
    LoadState();
}

void VolumeTgl::LoadState() {
    if (myToggle)
        myToggle->SetIsOnWithoutNotify(engine::Prefs::HasKey(GlobalVolumeManager::MUTECODE));
}

void VolumeTgl::SetNewValue(bool on) {
    if (on) {
        // Only the presence of the key counts, since LoadState asks HasKey and does not read the
        // value.
        engine::Prefs::SetString(GlobalVolumeManager::MUTECODE, "");
        GlobalVolumeManager::MuteSoundPlayer();
    } else {
        engine::Prefs::DeleteKey(GlobalVolumeManager::MUTECODE);
        GlobalVolumeManager::UnMuteSoundPlayer();
    }
}

ENGINE_REGISTER(VolumeTgl)
