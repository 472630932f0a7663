/*
 * Translates SDL events into calls on the engine's input devices. The constructor opens the
 * controllers and accelerometer already present; after that HandleEvent does the work, converting
 * positions to bottom-left pixels and SDL's finger ids to small numbers before it updates the
 * devices. The conversions depend on the window size, which comes from SetWindowSize or is read
 * from the window an event names. Real fingers and the finger emulated with the mouse draw their
 * numbers from one pool, and losing focus empties it.
 */
#include "engine/input/sdl/InputBackendSdl.h"

#include <SDL2/SDL.h>

#include <map>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/sdl/SdlConvert.h"

namespace engine {

// Holds the open SDL handles, the window size and the finger numbering. The devices are held by
// reference, so they must outlive the backend.
struct InputBackendSdl::Impl {
    InputDevices& devices;
    Options options;
    // Set once SDL_InitSubSystem has succeeded; the destructor makes the matching quit call only
    // then.
    bool subsystems = false;

    // Window client size: points (what SDL's mouse reports in) and pixels.
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    bool warnedNoSize = false;

    // Keyed by instance id, which stays the same while a controller is connected; device indices
    // shift as others come and go.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    SDL_Sensor* accelerometer = nullptr;
    SDL_SensorID accelerometerId = -1;

    // SDL's 64-bit finger ids to small ids, lowest free first (as phones number them).
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
    std::set<int> fingerIds;
    int mouseFinger = -1;  // the emulated finger while the left button is down

    Impl(InputDevices& d, Options o) : devices(d), options(o) {}

    // With 0 and 2 in use this returns 1. The number stays taken until FreeFingerId or a loss of
    // focus.
    int TakeFingerId() {
        int id = 0;
        while (fingerIds.count(id) != 0) ++id;
        fingerIds.insert(id);
        return id;
    }
    void FreeFingerId(int id) { fingerIds.erase(id); }

    void ReadWindowSize(Uint32 windowId) {
        SDL_Window* window = SDL_GetWindowFromID(windowId);
        // If the window is gone, the last known size stays in use.
        if (window == nullptr) return;
        SDL_GetWindowSize(window, &width, &height);
        SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
    }

    bool HaveSize() {
        if (width > 0 && height > 0) return true;
        if (!warnedNoSize) {
            warnedNoSize = true;
            Log::Warning(
                "Input (SDL): window size unknown; positions are not flipped to a "
                "bottom-left origin until it is known");
        }
        return false;
    }

    // Pixels per point, for example (2, 2) for a window of 800x600 points and 1600x1200 pixels.
    // The fallback of 1 avoids dividing by zero before the size is known.
    Vec2 Scale() const {
        return width > 0 && height > 0 ? Vec2(static_cast<float>(pixelWidth) / width,
                                              static_cast<float>(pixelHeight) / height)
                                       : Vec2(1.0f, 1.0f);
    }

    // Mouse coordinates (points, top-left origin) to pixels, bottom-left origin.
    Vec2 FromPoints(float x, float y) {
        if (!HaveSize()) return Vec2(x, y);
        const Vec2 s = Scale();
        // The flip is done in points and scaled afterwards: y = 100 in a window 600 points high at
        // scale 2 gives (600 - 100) * 2 = 1000.
        return Vec2(x * s.x, (static_cast<float>(height) - y) * s.y);
    }

    // Finger coordinates (0..1 of the window, top-left origin) to pixels, bottom-left origin.
    Vec2 FromNormalized(float x, float y) {
        if (!HaveSize()) return Vec2(x, y);
        // Already a fraction of the window, so only the pixel size is needed: y = 0.25 at 1200
        // pixels high gives 900.
        return Vec2(x * pixelWidth, (1.0f - y) * pixelHeight);
    }

    void OpenController(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        // The constructor's scan and a later added event can name the same controller; the second
        // call stops here, so each id has one handle and is connected once.
        if (id < 0 || controllers.count(id) != 0) return;
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (pad == nullptr) {
            Log::Warning("Input (SDL): cannot open controller {}: {}", deviceIndex, SDL_GetError());
            return;
        }
        const char* name = SDL_GameControllerName(pad);
        controllers[id] = pad;
        devices.ConnectController(id, name != nullptr ? name : "controller");
        Log::Info("Input: controller connected: {}", name != nullptr ? name : "(unnamed)");
    }

    void CloseController(SDL_JoystickID id) {
        auto it = controllers.find(id);
        if (it != controllers.end()) {
            SDL_GameControllerClose(it->second);
            controllers.erase(it);
            Log::Info("Input: controller disconnected");
        }
        // Passed on even when no handle was open for this id.
        devices.DisconnectController(id);
    }

    void OpenAccelerometer() {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            // Keeps the first accelerometer that opens; one that fails to open is passed over and
            // the search goes on.
            accelerometer = SDL_SensorOpen(i);
            if (accelerometer != nullptr) {
                accelerometerId = SDL_SensorGetInstanceID(accelerometer);
                return;
            }
        }
    }

    void BeginMouseFinger(Vec2 position) {
        // A second press without a release in between keeps the finger already down.
        if (mouseFinger >= 0) return;
        mouseFinger = TakeFingerId();
        devices.BeginTouch(mouseFinger, position);
    }

    void EndMouseFinger(Vec2 position) {
        if (mouseFinger < 0) return;
        // The devices need the number, so the touch ends before the number is freed and reset.
        devices.EndTouch(mouseFinger, position);
        FreeFingerId(mouseFinger);
        mouseFinger = -1;
    }

    void LoseFocus() {
        devices.ReleaseKeyboardAndMouse();  // cancels the fingers too
        // Forgetting the ids means that later motion or lift events of these fingers find no entry
        // and are ignored, and numbering starts again from 0.
        fingers.clear();
        fingerIds.clear();
        mouseFinger = -1;
    }
};

InputBackendSdl::InputBackendSdl(Options options, InputDevices* devices)
    : impl_(std::make_unique<Impl>(devices != nullptr ? *devices : Input::devices(), options)) {
    // SDL counts subsystem initializations, so this works whether or not the program has already
    // started them, and the destructor's quit undoes only this one.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0) {
        impl_->subsystems = true;
        // Controllers plugged in before we started may have had their added events drained
        // already; open them now (the added events that may still come are ignored).
        for (int i = 0; i < SDL_NumJoysticks(); ++i) impl_->OpenController(i);
        impl_->OpenAccelerometer();
    } else {
        Log::Warning("Input (SDL): no controller or sensor support: {}", SDL_GetError());
    }
}

InputBackendSdl::InputBackendSdl() : InputBackendSdl(Options{}) {}

InputBackendSdl::~InputBackendSdl() {
    // After SDL_Quit the handles are already gone; closing them again would touch freed memory.
    if (impl_->subsystems && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        // Handles are closed while their subsystem is still running, so the quit call comes last.
        for (auto& [id, pad] : impl_->controllers) SDL_GameControllerClose(pad);
        if (impl_->accelerometer != nullptr) SDL_SensorClose(impl_->accelerometer);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    }
}

// Supplies the size before any event has. A later event that reads the window's size replaces
// these values.
void InputBackendSdl::SetWindowSize(int width, int height, int pixelWidth, int pixelHeight) {
    impl_->width = width;
    impl_->height = height;
    impl_->pixelWidth = pixelWidth;
    impl_->pixelHeight = pixelHeight;
}

InputCapabilities InputBackendSdl::Capabilities() const {
    InputCapabilities c;
    // Touch emulation makes the run present itself as a phone. This changes only what is reported:
    // HandleEvent still passes on keys and mouse.
    const bool mobile = impl_->options.emulateTouchWithMouse;
    c.keyboard = !mobile;
    c.mouse = !mobile;
    c.touch = mobile || SDL_GetNumTouchDevices() > 0;
    c.accelerometer = impl_->accelerometer != nullptr;
    return c;
}

bool InputBackendSdl::HandleEvent(const SDL_Event& e) {
    Impl& s = *impl_;
    InputDevices& d = s.devices;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so holding a key does not look like pressing it again; the
            // event still counts as handled.
            if (e.key.repeat == 0)
                d.SetKey(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            return true;

        case SDL_MOUSEMOTION: {
            // Read before converting, because the flip to a bottom-left origin needs the current
            // height.
            s.ReadWindowSize(e.motion.windowID);
            const Vec2 p =
                s.FromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            const Vec2 scale = s.Scale();
            // Movement is a difference, so it needs no window height, only the scale and a sign
            // change: 3 points down at scale 2 becomes -6 pixels.
            d.MoveMouse(p, Vec2(e.motion.xrel * scale.x, -e.motion.yrel * scale.y));
            if (s.mouseFinger >= 0) d.MoveTouch(s.mouseFinger, p);
            return true;
        }

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            s.ReadWindowSize(e.button.windowID);
            const Vec2 p =
                s.FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // The position is brought up to date before the button changes, so the click lands
            // where it happened. The zero movement keeps it from adding to the mouse delta.
            d.MoveMouse(p, Vec2());
            d.SetKey(KeyFromSdlMouseButton(e.button.button), down);
            // Mouse events SDL makes up from a real touch already have their finger.
            if (s.options.emulateTouchWithMouse && e.button.which != SDL_TOUCH_MOUSEID &&
                e.button.button == SDL_BUTTON_LEFT) {
                if (down) {
                    s.BeginMouseFinger(p);
                } else {
                    s.EndMouseFinger(p);
                }
            }
            return true;
        }

        case SDL_MOUSEWHEEL: {
            // SDL marks reversed ("natural") scrolling as flipped; the sign turns it back, so the
            // same wheel direction gives the same value.
            const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            d.ScrollMouse(Vec2(e.wheel.preciseX, e.wheel.preciseY) * sign);
            return true;
        }

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches SDL makes up from the mouse: we do our own emulation.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            s.ReadWindowSize(e.tfinger.windowID);
            const Vec2 p = s.FromNormalized(e.tfinger.x, e.tfinger.y);
            const auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
            auto it = s.fingers.find(key);
            if (e.type == SDL_FINGERDOWN) {
                // A finger that is already known keeps its number; only a new one takes the lowest
                // free number.
                if (it == s.fingers.end()) it = s.fingers.emplace(key, s.TakeFingerId()).first;
                d.BeginTouch(it->second, p);
            } else if (it != s.fingers.end()) {
                if (e.type == SDL_FINGERMOTION) {
                    d.MoveTouch(it->second, p);
                } else {
                    d.EndTouch(it->second, p);
                    // The entry is erased last, since both calls before it still read the number
                    // through the iterator.
                    s.FreeFingerId(it->second);
                    s.fingers.erase(it);
                }
            }
            return true;
        }

        case SDL_CONTROLLERDEVICEADDED:
            // For an added controller SDL passes a device index here, but for a removed one an
            // instance id, which is why the two calls take different kinds of number.
            s.OpenController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            s.CloseController(e.cdevice.which);
            return true;

        case SDL_CONTROLLERAXISMOTION: {
            const int a = e.caxis.axis;
            // Checked before the cast, so an axis the engine has no code for is swallowed rather
            // than turned into an invalid enum value.
            if (a < 0 || a >= kControllerAxisCount) return true;
            const auto axis = static_cast<ControllerAxis>(a);
            d.SetControllerAxis(e.caxis.which, axis, ControllerAxisFromSdl(axis, e.caxis.value));
            return true;
        }

        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            d.SetControllerButton(e.cbutton.which, e.cbutton.button,
                                  e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;

        case SDL_SENSORUPDATE:
            // Other sensors may send updates too; only the one opened here counts.
            if (s.accelerometer != nullptr && e.sensor.which == s.accelerometerId)
                d.SetAcceleration(AccelerationFromSdl(e.sensor.data));
            return true;

        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                s.ReadWindowSize(e.window.windowID);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                s.LoseFocus();
            }
            // Size and focus changes are only observed here, so the event is reported as not
            // handled even when it was used.
            return false;

        default:
            return false;
    }
}

}  // namespace engine
