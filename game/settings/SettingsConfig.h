#pragma once
// SettingsConfig: the settings menu's four stored entries (render scale, violence level,
// gravity, sounds). Each entry binds a slider or toggle to a stored value and hands the value
// to its handler (SettingsConfigBehaviour) when it loads and whenever the player changes it.
#include <string>

#include "engine/core/BoundEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Slider;
class Toggle;
template <class S>
class RecordBuilder;
}  // namespace engine

namespace Tamber::Settings {

struct ConfigClass {
    std::string name;  // the stored-settings key
    bool saveValue = true;
};

// A float entry: the slider's value, stored as a float.
struct ConfigUISlider : ConfigClass {
    engine::BoundEvent onChange;  // called with the value (float)
    engine::Ref<engine::Slider> slider;
    float value = 1.0f;

    void InitializeConfig(const void* owner);
    void LoadValue();
    void SetNewValue();
    static void Reflect(engine::RecordBuilder<ConfigUISlider>& b);
};

// An int entry: the slider's value truncated toward zero, stored as an int.
struct ConfigIntUISlider : ConfigClass {
    engine::BoundEvent onChange;  // called with the value (int)
    engine::Ref<engine::Slider> slider;
    int value = 3;

    void InitializeConfig(const void* owner);
    void LoadValue();
    void SetNewValue();
    static void Reflect(engine::RecordBuilder<ConfigIntUISlider>& b);
};

// An on/off entry: on while the key exists; `name` + "EverSave" marks the first write.
struct ConfigUIToggle : ConfigClass {
    engine::BoundEvent onChange;  // called with the state (bool)
    engine::Ref<engine::Toggle> toggle;
    bool value = false;

    void InitializeConfig(const void* owner);
    void LoadValue();
    void SetNewValue(bool on);
    static void Reflect(engine::RecordBuilder<ConfigUIToggle>& b);

private:
    bool loading_ = false;  // the toggle's own change while loading is not a player's change
};

class SettingsConfig : public engine::Behaviour {
    ENGINE_TYPE(SettingsConfig, engine::Behaviour)

public:
    // Seconds of real time before the entries load: the menu's first frames are drawn first.
    static constexpr float kInitDelayS = 0.3f;

    ConfigIntUISlider _renderScale;
    ConfigIntUISlider _violenceLevel;
    ConfigUISlider _gravity;
    ConfigUIToggle _sounds;

    bool IsInitialized() const { return initialized_; }
    void InitializeEntries();

    // The engine's frame rate target: 60 when on, 120 when off.
    void LimitFPS(bool limit60);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine InitializeLater();
    bool initialized_ = false;
};

}  // namespace Tamber::Settings
