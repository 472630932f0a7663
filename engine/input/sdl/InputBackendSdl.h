#pragma once
// Input from SDL: keyboard, mouse, game controllers (hot-plugged), touch screens and the
// accelerometer when the device has one. The host feeds it every event of its event pump;
// SDL itself stays out of this header.
//
// With `emulateTouchWithMouse` (--platform mobile on a desktop) the left mouse button acts
// as a finger, the device reports no keyboard or mouse, and the mouse still moves the
// pointer the way a phone's first touch does.
#include <memory>

#include "engine/input/InputBackend.h"

union SDL_Event;

namespace engine {

class InputDevices;

class InputBackendSdl final : public InputBackend {
public:
    struct Options {
        bool emulateTouchWithMouse = false;
    };
    // Writes into `devices` (Input::devices() when null). Starts SDL's controller and sensor
    // subsystems; without them it still handles keyboard, mouse and touch.
    explicit InputBackendSdl(Options options, InputDevices* devices = nullptr);
    InputBackendSdl();
    ~InputBackendSdl() override;
    InputBackendSdl(const InputBackendSdl&) = delete;
    InputBackendSdl& operator=(const InputBackendSdl&) = delete;

    // True when the event was input (and has been applied).
    bool HandleEvent(const SDL_Event& event);

    // Window client size in points and in pixels, used for events whose window SDL cannot
    // name (the size is otherwise read from the event's window).
    void SetWindowSize(int width, int height, int pixelWidth, int pixelHeight);

    const char* Name() const override { return "sdl"; }
    InputCapabilities Capabilities() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
