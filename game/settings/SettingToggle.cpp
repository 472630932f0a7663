/*
 * Ties an on/off control to a setting whose state is the existence of its key. Loading and a
 * player's change both pass the state to the other toggles of the same key and then call onChange.
 * Those others take over only the value and the look: they neither store it nor call their own
 * onChange.
 */
#include "game/settings/SettingToggle.h"

#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleSwitch.h"

void CustomSetting::Reflect(engine::TypeBuilder<CustomSetting>& t) {
    t.Field("saveKey", &CustomSetting::saveKey).Field("saveValue", &CustomSetting::saveValue);
}

void SettingToggle::Reflect(engine::TypeBuilder<SettingToggle>& t) {
    t.Field("onChange", &SettingToggle::onChange)
        .Field("myToggle", &SettingToggle::myToggle)
        .Field("myUIToggle", &SettingToggle::myUIToggle)
        .Field("value", &SettingToggle::value);
}

void SettingToggle::InitializeConfig() {
    // A view-kit switch is a toggle too: take the switch when there is one, else a plain toggle.
    if (!myUIToggle) myUIToggle = GetComponent<engine::ToggleSwitch>();
    if (!myUIToggle && !myToggle) myToggle = GetComponent<engine::Toggle>();
    engine::Toggle* control = myUIToggle ? myUIToggle.Get() : myToggle.Get();
    // The listener carries this object as owner, the tag by which OnDestroy removes it.
    if (control)
        control->onValueChanged.Add([this](bool on) { SetNewValue(on); }, this);
    else
        engine::Log::Error("Not toggle component found on this object ('{}')", gameObject()->name);
    LoadValue();
}

// The listener captures this object, so it must be gone before the object is, in case the control
// lives longer.
void SettingToggle::OnDestroy() {
    if (myUIToggle) myUIToggle->onValueChanged.RemoveOwner(this);
    if (myToggle) myToggle->onValueChanged.RemoveOwner(this);
}

void SettingToggle::LoadValue() {
    if (saveValue) {
        const std::string everSave = saveKey + "EverSave";
        // A missing key alone could mean "off" or "never stored", so a marker key tells them
        // apart. With a default of on, the first load writes both keys; switching off deletes only
        // saveKey, and the next load finds the marker without it and gives off instead of the
        // default.
        if (engine::Prefs::HasKey(everSave)) {
            value = engine::Prefs::HasKey(saveKey);
        } else {
            if (value) engine::Prefs::SetString(saveKey, "");
            engine::Prefs::SetString(everSave, "");
        }
    }
    ShowValue();
    UpdateSimilar();
    engine::BoundArgument arg;
    arg.kind = engine::BoundArgument::Kind::Bool;
    arg.b = value;
    onChange.Invoke(arg);
}

void SettingToggle::SetNewValue(bool on) {
    value = on;
    ProceedNewValue();
}

void SettingToggle::ProceedNewValue() {
    engine::Log::Info("ProceedNewValue");
    UpdateSimilar();
    if (saveValue) {
        if (value)
            engine::Prefs::SetString(saveKey, "");
        else
            engine::Prefs::DeleteKey(saveKey);
    }
    engine::BoundArgument arg;
    arg.kind = engine::BoundArgument::Kind::Bool;
    arg.b = value;
    onChange.Invoke(arg);
}

// UpdateFromOutside does not call back into this method, so two toggles of one key cannot update
// each other endlessly.
void SettingToggle::UpdateSimilar() {
    for (SettingToggle* other : engine::FindObjectsOfType<SettingToggle>(true))
        if (other != this && other->saveKey == saveKey) other->UpdateFromOutside(value);
}

void SettingToggle::UpdateFromOutside(bool newValue) {
    value = newValue;
    ShowValue();
}

// Sets the control without notifying, so showing a value never comes back through SetNewValue as a
// player's change.
void SettingToggle::ShowValue() {
    if (myToggle) myToggle->SetIsOnWithoutNotify(value);
    if (myUIToggle) myUIToggle->SetIsOnWithoutNotify(value);
}

ENGINE_REGISTER(CustomSetting)
ENGINE_REGISTER(SettingToggle)
