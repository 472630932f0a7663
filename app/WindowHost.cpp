// The window host: the game in a resizable window at real time. SDL events go to the input
// layer; quitting, losing focus and minimising reach the game as application events (the
// runtime saves the stored settings at each of them).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Hosts.h"
#include "app/WindowHostRender.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"
#include "engine/input/sdl/InputBackendSdl.h"
#include "engine/platform/Application.h"
#include "engine/render/components/RenderModule.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/Screenshot.h"

namespace carsandbox {
namespace {

int RunWindow(const HostOptions& o) {
    std::string why;
    if (!engine::GlWindow::DisplayAvailable(&why)) {
        std::fprintf(stderr,
                     "carsandbox: no display to open a window on (%s); run with --headless, or "
                     "--offscreen --screenshot FILE.png to render without one\n",
                     why.c_str());
        return 2;
    }
    ReadSystemLocale();
    if (!PrepareRun(o)) return 2;
    auto window = engine::GlWindow::Create("carsandbox", o.width, o.height, &why);
    if (!window) {
        engine::Log::Error("The game window could not be opened: {}", why);
        return 2;
    }
    auto backend = engine::GlBackend::Create(engine::GlBackend::Output::Window, &why);
    if (!backend) {
        engine::Log::Error("The renderer could not start: {}", why);
        return 2;
    }
    engine::Runtime runtime;
    if (!InstallModules(runtime, o)) return 2;
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    SetDrawableSize(&runtime, *backend, width, height);
    engine::RenderModule& render = AttachRenderer(runtime, backend.get());
    auto* inputModule = runtime.FindModule<engine::InputModule>();
    engine::InputBackendSdl* input = inputModule ? inputModule->sdl() : nullptr;
    auto tellInputTheSize = [&] {
        int pointsW = 0, pointsH = 0;
        window->WindowSize(pointsW, pointsH);
        if (input) input->SetWindowSize(pointsW, pointsH, width, height);
    };
    tellInputTheSize();
    if (!LoadStartScene(o)) {
        render.SetBackend(nullptr);
        return 2;
    }

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    bool running = true;
    bool minimised = false;
    // --screenshot FILE --at S also works in a window: the first frame drawn at or after S
    // seconds of real time is saved, and the game goes on.
    bool screenshotPending = !o.screenshotFile.empty();
    while (running) {
        window->PollEvents([&](const engine::WindowEvent& e) {
            using Kind = engine::WindowEvent::Kind;
            switch (e.kind) {
                case Kind::Quit:
                    running = false;
                    break;
                case Kind::FocusGained:
                    engine::Application::SetFocused(true);
                    runtime.SendApplicationFocus(true);
                    break;
                case Kind::FocusLost:
                    engine::Application::SetFocused(false);
                    runtime.SendApplicationFocus(false);
                    break;
                case Kind::Minimized:
                    minimised = true;
                    runtime.SendApplicationPause(true);
                    break;
                case Kind::Restored:
                    if (minimised) runtime.SendApplicationPause(false);
                    minimised = false;
                    break;
                case Kind::Resized:
                    window->DrawableSize(width, height);
                    SetDrawableSize(&runtime, *backend, width, height);
                    tellInputTheSize();
                    break;
                case Kind::Other:
                    break;
            }
            if (input && e.raw) input->HandleEvent(*e.raw);
        });
        if (!running) break;

        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (minimised) {
            // Paused while minimised: nothing to show, nothing advances.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        window->AllowScreenSaver(engine::Screen::sleepTimeout() != engine::Screen::NeverSleep);
        runtime.Frame(std::clamp(dt, 0.0f, 0.25f));
        if (screenshotPending &&
            std::chrono::duration<double>(now - start).count() >= o.screenshotAt) {
            screenshotPending = false;
            std::vector<uint8_t> rgba;
            int w = 0, h = 0;
            if (backend->ReadPixels(rgba, w, h) && engine::WritePng(o.screenshotFile, w, h, rgba))
                engine::Log::Info("Wrote {} ({} x {})", o.screenshotFile, w, h);
        }
        window->Swap();
        if (engine::Application::quitRequested()) break;

        // A frame rate the game asked for caps the loop (vsync, when there is any, may be
        // slower still).
        const int fps = engine::Application::targetFrameRate();
        if (fps > 0) {
            const auto due = now + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(due);
        }
    }

    runtime.SendApplicationQuit();
    render.SetBackend(nullptr);
    return 0;
}

}  // namespace

int RunWindowed(const HostOptions& o) {
    if (o.mode == HostMode::Offscreen) return RunOffscreen(o);
    return RunWindow(o);
}

}  // namespace carsandbox
