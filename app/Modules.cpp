// Which engine layers take part in a run. Headless runs get no window, GPU or sound device.
#include <string>

#include "app/Hosts.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdsModule.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderView.h"
#include "engine/render/components/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiPaths.h"

namespace carsandbox {

bool InstallModules(engine::Runtime& runtime, const HostOptions& options) {
    engine::Application::SetPlatform(options.platform == "mobile"
                                         ? engine::RuntimePlatform::Android
                                         : engine::RuntimePlatform::LinuxDesktop);
    engine::Screen::SetSize(options.width, options.height);

    // Physics first: its step runs inside the fixed steps, before input and the updates.
    runtime.AddModule(std::make_unique<engine::PhysicsModule>());

    engine::InputModule::Options input;
    input.mapPath = (engine::Assets::ContentRoot() / "input.json").string();
    input.timelinePath = options.inputFile;
    input.mobile = options.platform == "mobile";
    input.sdl = options.mode == HostMode::Window;
    std::string error;
    auto inputModule = engine::InputModule::Create(input, error);
    if (!inputModule) return false;  // logged by Create
    if (engine::ScriptedInputBackend* timeline = inputModule->scripted())
        timeline->SetClickLocator(&engine::UiPaths::ClickPoint);
    runtime.AddModule(std::move(inputModule));
    // The UI routes pointers right after input, at the start of the frame.
    auto* ui =
        static_cast<engine::UiModule*>(runtime.AddModule(std::make_unique<engine::UiModule>()));
    ui->SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});

    // Sound: the device in a window, nothing audible headless (play state still advances), or
    // the mix written to a WAV file when asked.
    using engine::AudioBackendKind;
    if (!options.audioCapture.empty())
        engine::Audio::Configure(AudioBackendKind::Capture, options.audioCapture);
    else
        engine::Audio::Configure(options.mode == HostMode::Window ? AudioBackendKind::OpenAL
                                                                  : AudioBackendKind::Null);
    runtime.AddModule(std::make_unique<engine::AudioModule>());

    // Visibility, particles and trails run in every kind of run; only windowed and offscreen
    // hosts give the render module a GPU backend.
    engine::RenderSurface::SetSize(options.width, options.height);
    runtime.AddModule(std::make_unique<engine::RenderModule>());

    // Ads: the game's own house ads where something is drawn, a scripted network headless.
    const std::string ads = !options.ads.empty()                 ? options.ads
                            : options.mode == HostMode::Headless ? "nofill"
                                                                 : "house";
    if (!engine::ads::Ads::Configure(ads, error)) {
        engine::Log::Error("{}", error);
        return false;
    }
    runtime.AddModule(std::make_unique<engine::ads::AdsModule>());
    return true;
}

}  // namespace carsandbox
