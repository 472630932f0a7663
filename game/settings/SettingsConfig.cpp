/*
 * Loads the settings menu's entries and passes their values on. Each entry first subscribes to its
 * control, then loads: the stored value goes to the control, is corrected if the control cannot
 * show it, and reaches onChange. A later change by the player takes the other way, from control to
 * store to onChange. SettingsConfig starts all entries once, after a short wait or when it is
 * disabled, whichever comes first, and removes their listeners when destroyed.
 */
#include "game/settings/SettingsConfig.h"

#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

namespace Tamber::Settings {

namespace {
std::string EverSaveKey(const std::string& name) {
    return name + "EverSave";
}

engine::BoundArgument FloatArg(float v) {
    engine::BoundArgument a;
    a.kind = engine::BoundArgument::Kind::Float;
    a.f = v;
    return a;
}
engine::BoundArgument IntArg(int v) {
    engine::BoundArgument a;
    a.kind = engine::BoundArgument::Kind::Int;
    a.i = v;
    // The float field is filled too, so a handler that reads the argument as a float gets the same
    // number.
    a.f = static_cast<float>(v);
    return a;
}
engine::BoundArgument BoolArg(bool v) {
    engine::BoundArgument a;
    a.kind = engine::BoundArgument::Kind::Bool;
    a.b = v;
    return a;
}
}  // namespace

void ConfigUISlider::Reflect(engine::RecordBuilder<ConfigUISlider>& b) {
    b.Field("name", static_cast<std::string ConfigUISlider::*>(&ConfigUISlider::name))
        .Field("saveValue", static_cast<bool ConfigUISlider::*>(&ConfigUISlider::saveValue))
        .Field("onChange", &ConfigUISlider::onChange)
        .Field("slider", &ConfigUISlider::slider)
        .Field("value", &ConfigUISlider::value);
}

// The listener captures the entry's address, so the entry must not move or die while subscribed.
// The owner is only the tag for removing it, and the float passed in is ignored because
// SetNewValue reads the slider itself.
void ConfigUISlider::InitializeConfig(const void* owner) {
    if (engine::Slider* s = slider.Get())
        s->onValueChanged.Add([this](float) { SetNewValue(); }, owner);
    LoadValue();
}

void ConfigUISlider::LoadValue() {
    // The value already in the field is the default when nothing is stored yet.
    if (saveValue) value = engine::Prefs::GetFloat(name, value);
    if (engine::Slider* s = slider.Get()) {
        // Setting without notice keeps loading from running SetNewValue, which would store the
        // value and call onChange an extra time.
        s->SetValueWithoutNotify(value);
        // A stored value the slider cannot show is brought into its range.
        if (s->value() != value) {
            engine::Log::Warning("Setting '{}': stored {} is out of range; using {}", name, value,
                                 s->value());
            // Only the value in use is corrected; the stored one stays until the player moves the
            // slider. With a slider that ends at 2, a stored 5 is used as 2.
            value = s->value();
        }
    }
    onChange.Invoke(FloatArg(value));
}

// Without a slider the present value is kept, stored and passed on again.
void ConfigUISlider::SetNewValue() {
    if (engine::Slider* s = slider.Get()) value = s->value();
    if (saveValue) engine::Prefs::SetFloat(name, value);
    onChange.Invoke(FloatArg(value));
}

void ConfigIntUISlider::Reflect(engine::RecordBuilder<ConfigIntUISlider>& b) {
    b.Field("name", static_cast<std::string ConfigIntUISlider::*>(&ConfigIntUISlider::name))
        .Field("saveValue", static_cast<bool ConfigIntUISlider::*>(&ConfigIntUISlider::saveValue))
        .Field("onChange", &ConfigIntUISlider::onChange)
        .Field("slider", &ConfigIntUISlider::slider)
        .Field("value", &ConfigIntUISlider::value);
}

void ConfigIntUISlider::InitializeConfig(const void* owner) {
    if (engine::Slider* s = slider.Get())
        s->onValueChanged.Add([this](float) { SetNewValue(); }, owner);
    LoadValue();
}

// Works as the float entry does, but compares after truncation, so a whole number the slider shows
// unchanged raises no warning.
void ConfigIntUISlider::LoadValue() {
    if (saveValue) value = engine::Prefs::GetInt(name, value);
    if (engine::Slider* s = slider.Get()) {
        s->SetValueWithoutNotify(static_cast<float>(value));
        const int shown = static_cast<int>(s->value());
        if (shown != value) {
            engine::Log::Warning("Setting '{}': stored {} is out of range; using {}", name, value,
                                 shown);
            value = shown;
        }
    }
    onChange.Invoke(IntArg(value));
}

void ConfigIntUISlider::SetNewValue() {
    // The fraction is cut, not rounded: a slider at 2.9 gives 2.
    if (engine::Slider* s = slider.Get()) value = static_cast<int>(s->value());
    if (saveValue) engine::Prefs::SetInt(name, value);
    onChange.Invoke(IntArg(value));
}

void ConfigUIToggle::Reflect(engine::RecordBuilder<ConfigUIToggle>& b) {
    b.Field("name", static_cast<std::string ConfigUIToggle::*>(&ConfigUIToggle::name))
        .Field("saveValue", static_cast<bool ConfigUIToggle::*>(&ConfigUIToggle::saveValue))
        .Field("onChange", &ConfigUIToggle::onChange)
        .Field("toggle", &ConfigUIToggle::toggle)
        .Field("value", &ConfigUIToggle::value);
}

void ConfigUIToggle::InitializeConfig(const void* owner) {
    if (engine::Toggle* t = toggle.Get())
        t->onValueChanged.Add([this](bool on) { SetNewValue(on); }, owner);
    LoadValue();
}

void ConfigUIToggle::LoadValue() {
    if (saveValue) {
        // The marker key shows that the default was already applied, so a missing `name` now means
        // off. On the first load a default of on is written as an existing key, and the marker is
        // set in either case.
        if (engine::Prefs::HasKey(EverSaveKey(name))) {
            value = engine::Prefs::HasKey(name);
        } else {
            if (value) engine::Prefs::SetString(name, "");
            engine::Prefs::SetString(EverSaveKey(name), "");
        }
    }
    // The toggle's own listeners hear it (its look animates); this entry does not store again.
    if (engine::Toggle* t = toggle.Get()) {
        // SetIsOn may call SetNewValue through the listener added before loading. The flag makes
        // that call return at once, so onChange runs only once per load, from the line after this
        // block.
        loading_ = true;
        t->SetIsOn(value);
        loading_ = false;
    }
    onChange.Invoke(BoolArg(value));
}

// The state is stored as the key's presence; its text carries nothing, and switching off deletes
// the key.
void ConfigUIToggle::SetNewValue(bool on) {
    if (loading_) return;
    value = on;
    if (saveValue) {
        if (on)
            engine::Prefs::SetString(name, "");
        else
            engine::Prefs::DeleteKey(name);
    }
    onChange.Invoke(BoolArg(value));
}

void SettingsConfig::Reflect(engine::TypeBuilder<SettingsConfig>& t) {
    t.Field("_renderScale", &SettingsConfig::_renderScale)
        .Field("_violenceLevel", &SettingsConfig::_violenceLevel)
        .Field("_gravity", &SettingsConfig::_gravity)
        .Field("_sounds", &SettingsConfig::_sounds)
        .Method("LimitFPS", &SettingsConfig::LimitFPS);
}

void SettingsConfig::Start() {
    StartCoroutine(InitializeLater());
}

engine::Routine SettingsConfig::InitializeLater() {
    // Real time: the menu that wakes this object has already stopped game time.
    co_await engine::WaitForSecondsRealtime(kInitDelayS);
    InitializeEntries();
}

void SettingsConfig::OnDisable() {
    // Hiding the menu stops the wait; the stored values still apply.
    InitializeEntries();
}

// The listeners point into entries that are members of this object, so they must not outlive it.
// `this` is the same owner that InitializeEntries passed on.
void SettingsConfig::OnDestroy() {
    if (engine::Slider* s = _renderScale.slider.Get()) s->onValueChanged.RemoveOwner(this);
    if (engine::Slider* s = _violenceLevel.slider.Get()) s->onValueChanged.RemoveOwner(this);
    if (engine::Slider* s = _gravity.slider.Get()) s->onValueChanged.RemoveOwner(this);
    if (engine::Toggle* t = _sounds.toggle.Get()) t->onValueChanged.RemoveOwner(this);
}

// Both the delayed routine and OnDisable arrive here, and a second pass would subscribe every
// listener twice. The flag is set before the entries load, so a handler that calls back in also
// returns at once.
void SettingsConfig::InitializeEntries() {
    if (initialized_) return;
    initialized_ = true;
    _renderScale.InitializeConfig(this);
    _violenceLevel.InitializeConfig(this);
    _gravity.InitializeConfig(this);
    _sounds.InitializeConfig(this);
}

void SettingsConfig::LimitFPS(bool limit60) {
    engine::Application::SetTargetFrameRate(limit60 ? 60 : 120);
}

}  // namespace Tamber::Settings

ENGINE_REGISTER(Tamber::Settings::SettingsConfig)
