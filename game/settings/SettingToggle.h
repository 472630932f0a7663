#pragma once
// CustomSetting: a stored setting shown by a menu control. SettingToggle: an on/off one (on
// while its key exists), kept in step with every other toggle of the same key in the scene.
#include <string>

#include "engine/core/BoundEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
class ToggleSwitch;
}  // namespace engine

class CustomSetting : public engine::Behaviour {
    ENGINE_TYPE(CustomSetting, engine::Behaviour)

public:
    std::string saveKey;
    bool saveValue = true;

    void Start() override { InitializeConfig(); }
    virtual void InitializeConfig() { LoadValue(); }
    virtual void LoadValue() {}
    virtual void UpdateSimilar() {}
};

class SettingToggle : public CustomSetting {
    ENGINE_TYPE(SettingToggle, CustomSetting)

public:
    engine::BoundEvent onChange;  // called with the state (bool)
    engine::Ref<engine::Toggle> myToggle;
    engine::Ref<engine::ToggleSwitch> myUIToggle;
    bool value = false;

    void InitializeConfig() override;
    void LoadValue() override;
    void UpdateSimilar() override;
    void SetNewValue(bool on);
    void ProceedNewValue();
    void UpdateFromOutside(bool newValue);
    void OnDestroy() override;

private:
    void ShowValue();
};
