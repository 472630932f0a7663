/*
 * Sets up the shared Input state, advances it each frame and clears it again. Create loads the
 * optional timeline, resets Input, installs the map and then the backends; Input owns the
 * backends, while the module keeps plain pointers for its accessors.
 */
#include "engine/input/InputModule.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputMap.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/sdl/InputBackendSdl.h"

namespace engine {

std::unique_ptr<InputModule> InputModule::Create(const Options& options, std::string& error) {
    std::unique_ptr<ScriptedInputBackend> scripted;
    if (!options.timelinePath.empty()) {
        // Loaded before Input is touched, so a bad timeline leaves the current input as it was.
        scripted = ScriptedInputBackend::Load(options.timelinePath, options.mobile, error);
        if (!scripted) return nullptr;
    }

    Input::Reset();
    Input::SetMap(InputMap::LoadOrDefaults(options.mapPath.empty() ? InputMap::DefaultPath()
                                                                   : options.mapPath));
    auto module = std::make_unique<InputModule>();
    if (scripted)
        module->scripted_ =
            static_cast<ScriptedInputBackend*>(Input::AddBackend(std::move(scripted)));
    if (options.sdl) {
        InputBackendSdl::Options sdlOptions;
        sdlOptions.emulateTouchWithMouse = options.mobile;
        module->sdl_ = static_cast<InputBackendSdl*>(
            Input::AddBackend(std::make_unique<InputBackendSdl>(sdlOptions)));
    }
    return module;
}

InputModule::~InputModule() {
    Shutdown();
}

void InputModule::BeginFrame() {
    // Timelines play on real time, like the hands they stand for: a paused or slowed game
    // still gets its next key.
    Input::BeginFrame(static_cast<float>(Time::unscaledTimeAsDouble()), Time::unscaledDeltaTime());
}

void InputModule::Shutdown() {
    // The destructor calls this too, so without the flag a late destruction would reset Input
    // again and wipe whatever was set up since.
    if (shutDown_) return;
    shutDown_ = true;
    sdl_ = nullptr;
    scripted_ = nullptr;
    Input::Reset();
}

}  // namespace engine
