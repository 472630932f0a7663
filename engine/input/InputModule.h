#pragma once
// Hooks input into the frame loop: at the start of every frame (after the fixed steps, before
// the components' updates) it runs Input::BeginFrame with the real time since the run began
// and the unscaled frame time, so timeline events due by then are applied (also while the
// game is paused or slowed) and presses and releases advance.
//
// Host wiring:
//   std::string error;
//   auto input = engine::InputModule::Create({.timelinePath = file, .mobile = mobile,
//                                             .sdl = windowed}, error);
//   if (!input) return 2;                        // a malformed timeline ends the run
//   engine::InputBackendSdl* sdl = input->sdl(); // feed it every SDL event when windowed
//   runtime.AddModule(std::move(input));
#include <memory>
#include <string>

#include "engine/core/EngineModule.h"

namespace engine {

class InputBackendSdl;
class ScriptedInputBackend;

class InputModule final : public EngineModule {
public:
    struct Options {
        std::string mapPath;       // empty: content/input.json of this build
        std::string timelinePath;  // --input FILE; empty: no timeline
        bool mobile = false;       // --platform mobile: touch emulated with the mouse
        bool sdl = false;          // read SDL's devices (windowed hosts, SDL initialised)
    };

    // Loads the input map (falling back to the built-in one, logged) and installs the
    // backends. Null, with `error` (also logged), when the timeline is missing or malformed.
    static std::unique_ptr<InputModule> Create(const Options& options, std::string& error);

    // Installs nothing; for hosts and tests that set Input up themselves.
    InputModule() = default;
    ~InputModule() override;

    const char* Name() const override { return "input"; }
    void BeginFrame() override;
    // Removes the backends and clears Input.
    void Shutdown() override;

    InputBackendSdl* sdl() const { return sdl_; }
    ScriptedInputBackend* scripted() const { return scripted_; }

private:
    InputBackendSdl* sdl_ = nullptr;
    ScriptedInputBackend* scripted_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace engine
