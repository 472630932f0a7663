#pragma once
// A source of device input: the SDL event pump, a scripted timeline. Input polls every
// installed backend at the start of each frame, before it builds the frame's state.
namespace engine {

class InputDevices;

// What the player has to type, point, touch and tilt with.
struct InputCapabilities {
    bool keyboard = false;
    bool mouse = false;
    bool touch = false;
    bool accelerometer = false;
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual const char* Name() const = 0;
    // Start of a frame at `runTime` (real seconds since the run began): write what became due
    // since the last frame into `devices`. Event-driven backends may write at any time instead.
    virtual void Poll(InputDevices& /*devices*/, float /*runTime*/) {}
    virtual InputCapabilities Capabilities() const = 0;
};

}  // namespace engine
