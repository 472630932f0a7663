// Which engine layers take part in a run. Headless runs get no window, GPU or sound device.
#include <string>

#include "app/Hosts.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"

namespace carsandbox {

bool InstallModules(engine::Runtime& runtime, const HostOptions& options) {
    engine::InputModule::Options input;
    input.mapPath = (engine::Assets::ContentRoot() / "input.json").string();
    input.timelinePath = options.inputFile;
    input.mobile = options.platform == "mobile";
    input.sdl = options.mode == HostMode::Window;
    std::string error;
    auto inputModule = engine::InputModule::Create(input, error);
    if (!inputModule) return false;  // logged by Create
    runtime.AddModule(std::move(inputModule));
    return true;
}

}  // namespace carsandbox
