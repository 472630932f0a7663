#include "engine/render/gl/GlWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

// A variable set to an empty string counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

bool GlWindow::DisplayAvailable(std::string* reason) {
#ifdef __EMSCRIPTEN__
    // The page's canvas.
    (void)reason;
    return true;
#endif
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        if (reason) *reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // Only try the kind of display the environment names (probing the other one prints
    // noise of its own), unless the user chose a driver.
    if (!EnvSet("SDL_VIDEODRIVER")) {
        if (!EnvSet("WAYLAND_DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        else if (!EnvSet("DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reason) *reason = SDL_GetError();
        return false;
    }
    // With the display server unreachable SDL falls back to drivers that draw nowhere
    // (offscreen, dummy, a bare console); that is no display for a game window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "x11" && name != "wayland") {
        if (reason)
            *reason = "the display server cannot be reached (SDL fell back to '" + name + "')";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

std::unique_ptr<GlWindow> GlWindow::Create(const std::string& title, int width, int height,
                                           std::string* reason) {
    auto fail = [&](const char* what) -> std::unique_ptr<GlWindow> {
        if (reason) *reason = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail("SDL video could not start");

#ifdef __EMSCRIPTEN__
    // WebGL2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    const char* const contextName = "no WebGL2 context";
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    const char* const contextName = "no OpenGL 3.3 core context";
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene is drawn (and multisampled) in the backend's own framebuffers; the window's
    // framebuffer only receives the finished image (a copy into it would be refused if it were
    // multisampled, which is what a browser canvas is unless told otherwise).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return fail("the window could not be opened");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        auto out = fail(contextName);
        SDL_DestroyWindow(window);
        return out;
    }
    SDL_GL_MakeCurrent(window, context);
#ifndef __EMSCRIPTEN__
    // Vsync when the driver offers it (adaptive first); the frame loop copes either way. (The
    // browser paces its frame callbacks itself.)
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
#endif

    std::unique_ptr<GlWindow> out(new GlWindow());
    out->window_ = window;
    out->context_ = context;
    return out;
}

GlWindow::~GlWindow() {
    // The context goes before its window, and both go before the video subsystem they rely on.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::PollEvents(const std::function<void(const WindowEvent&)>& handle) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent out;
        // Points at the local event, which the next poll overwrites, so a handler must copy what
        // it wants to keep.
        out.raw = &e;
        if (e.type == SDL_QUIT) {
            out.kind = WindowEvent::Kind::Quit;
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.kind = WindowEvent::Kind::FocusGained;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.kind = WindowEvent::Kind::FocusLost;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    out.kind = WindowEvent::Kind::Minimized;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    out.kind = WindowEvent::Kind::Restored;
                    break;
                // SDL sends this for size changes made by the user and by the program alike, while
                // SDL_WINDOWEVENT_RESIZED covers outside changes only.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.kind = WindowEvent::Kind::Resized;
                    break;
                default:
                    break;
            }
        }
        // Events with no case above are handed over too, and can still be read through `raw`.
        handle(out);
    }
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

// Measured in pixels, the unit for viewports and render targets. On a display scaled by 2, a 1280
// x 720 window can report 2560 x 1440 here while WindowSize still gives 1280 x 720.
void GlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
}

void GlWindow::AllowScreenSaver(bool allow) {
    if (allow == (SDL_IsScreenSaverEnabled() == SDL_TRUE)) return;
    if (allow)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void GlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &width, &height);
}

}  // namespace engine
