// The window host: the game in a resizable window at real time. SDL events go to the input
// layer; quitting, losing focus and minimising reach the game as application events (the
// runtime saves the stored settings at each of them). In the browser the window is the page's
// canvas and the page's frame callback runs each frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Hosts.h"
#include "app/WebPage.h"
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

using Clock = std::chrono::steady_clock;

class WindowRun final : public FrameLoop {
public:
    explicit WindowRun(const HostOptions& o) : o_(o) {}

    // Opens the window and the renderer and loads the first scene; false (logged) when any of
    // it fails, with the exit code in `code`.
    bool Start(int& code) {
        code = 2;
        std::string why;
        if (!engine::GlWindow::DisplayAvailable(&why)) {
            std::fprintf(stderr,
                         "carsandbox: no display to open a window on (%s); run with --headless, "
                         "or --offscreen --screenshot FILE.png to render without one\n",
                         why.c_str());
            return false;
        }
        ReadSystemLocale();
        if (!PrepareRun(o_)) return false;
        window_ = engine::GlWindow::Create("carsandbox", o_.width, o_.height, &why);
        if (!window_) {
            engine::Log::Error("The game window could not be opened: {}", why);
            return false;
        }
        backend_ = engine::GlBackend::Create(engine::GlBackend::Output::Window, &why);
        if (!backend_) {
            engine::Log::Error("The renderer could not start: {}", why);
            return false;
        }
        runtime_ = std::make_unique<engine::Runtime>();
        if (!InstallModules(*runtime_, o_)) return false;
        window_->DrawableSize(width_, height_);
        SetDrawableSize(runtime_.get(), *backend_, width_, height_);
        render_ = &AttachRenderer(*runtime_, backend_.get());
        auto* inputModule = runtime_->FindModule<engine::InputModule>();
        input_ = inputModule ? inputModule->sdl() : nullptr;
        TellInputTheSize();
        if (!LoadStartScene(o_)) {
            render_->SetBackend(nullptr);
            return false;
        }
        AttachWebPage(*runtime_);
        start_ = last_ = Clock::now();
        screenshotPending_ = !o_.screenshotFile.empty();
        return true;
    }

    bool Frame() override {
        if (!running_) return false;
        window_->PollEvents([&](const engine::WindowEvent& e) { Handle(e); });
        if (!running_) return false;

        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        if (minimised_) {
            // Paused while minimised: nothing to show, nothing advances. (A hidden page gets
            // no frames at all.)
            PauseNatively(std::chrono::milliseconds(50));
            return true;
        }
        window_->AllowScreenSaver(engine::Screen::sleepTimeout() != engine::Screen::NeverSleep);
        runtime_->Frame(std::clamp(dt, 0.0f, 0.25f));
        // --screenshot FILE --at S also works in a window: the first frame drawn at or after S
        // seconds of real time is saved, and the game goes on.
        if (screenshotPending_ &&
            std::chrono::duration<double>(now - start_).count() >= o_.screenshotAt) {
            screenshotPending_ = false;
            std::vector<uint8_t> rgba;
            int w = 0, h = 0;
            if (backend_->ReadPixels(rgba, w, h) && engine::WritePng(o_.screenshotFile, w, h, rgba))
                engine::Log::Info("Wrote {} ({} x {})", o_.screenshotFile, w, h);
        }
        window_->Swap();
        if (engine::Application::quitRequested()) return running_ = false;

        // A frame rate the game asked for caps the loop (vsync, when there is any, may be
        // slower still). The page's frames come at the display's rate.
        const int fps = engine::Application::targetFrameRate();
        if (fps > 0) {
            const auto due = now + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(1.0 / fps));
            PauseNatively(due - Clock::now());
        }
        return true;
    }

    int Finish() override {
        DetachWebPage();
        runtime_->SendApplicationQuit();
        render_->SetBackend(nullptr);
        return 0;
    }

private:
    void Handle(const engine::WindowEvent& e) {
        using Kind = engine::WindowEvent::Kind;
        switch (e.kind) {
            case Kind::Quit:
                running_ = false;
                break;
            case Kind::FocusGained:
                engine::Application::SetFocused(true);
                runtime_->SendApplicationFocus(true);
                break;
            case Kind::FocusLost:
                engine::Application::SetFocused(false);
                runtime_->SendApplicationFocus(false);
                break;
            case Kind::Minimized:
                minimised_ = true;
                runtime_->SendApplicationPause(true);
                break;
            case Kind::Restored:
                if (minimised_) runtime_->SendApplicationPause(false);
                minimised_ = false;
                break;
            case Kind::Resized:
                window_->DrawableSize(width_, height_);
                SetDrawableSize(runtime_.get(), *backend_, width_, height_);
                TellInputTheSize();
                break;
            case Kind::Other:
                break;
        }
        if (input_ && e.raw) input_->HandleEvent(*e.raw);
    }

    void TellInputTheSize() {
        int pointsW = 0, pointsH = 0;
        window_->WindowSize(pointsW, pointsH);
        if (input_) input_->SetWindowSize(pointsW, pointsH, width_, height_);
    }

    // The browser paces the page's frames itself; sleeping there would only stall the page.
    static void PauseNatively(Clock::duration d) {
#ifndef __EMSCRIPTEN__
        if (d > Clock::duration::zero()) std::this_thread::sleep_for(d);
#else
        (void)d;
#endif
    }

    const HostOptions o_;  // a copy: in the browser the run outlives main()
    // Torn down in reverse: the runtime before the renderer, the renderer before the window.
    std::unique_ptr<engine::GlWindow> window_;
    std::unique_ptr<engine::GlBackend> backend_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::RenderModule* render_ = nullptr;
    engine::InputBackendSdl* input_ = nullptr;
    int width_ = 0, height_ = 0;
    Clock::time_point start_, last_;
    bool running_ = true;
    bool minimised_ = false;
    bool screenshotPending_ = false;
};

int RunWindow(const HostOptions& o) {
    auto run = std::make_unique<WindowRun>(o);
    int code = 0;
    if (!run->Start(code)) return code;
    return RunFrames(std::move(run));
}

}  // namespace

int RunWindowed(const HostOptions& o) {
    if (o.mode == HostMode::Offscreen) return RunOffscreen(o);
    return RunWindow(o);
}

}  // namespace carsandbox
