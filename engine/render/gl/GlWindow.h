#pragma once
// The game window: an SDL window with a GL 3.3 core context (WebGL2 in the browser build), and
// its event pump. SDL stays out
// of this header; events are handed out as a small summary plus the raw SDL event for the
// input layer.
#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {

struct WindowEvent {
    enum class Kind { Other, Quit, FocusGained, FocusLost, Minimized, Restored, Resized };
    Kind kind = Kind::Other;
    const SDL_Event* raw = nullptr;  // the SDL event itself, for the input layer
};

class GlWindow {
public:
    // False with the reason when there is no display to open a window on (no DISPLAY or
    // WAYLAND_DISPLAY, or SDL's video start-up fails).
    static bool DisplayAvailable(std::string* reason);
    // Null with the reason when the window or its GL 3.3 context cannot be made.
    static std::unique_ptr<GlWindow> Create(const std::string& title, int width, int height,
                                            std::string* reason);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Calls `handle` for every waiting event.
    void PollEvents(const std::function<void(const WindowEvent&)>& handle);
    void Swap();
    // Size of the GL drawable in pixels (differs from the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    // Whether the screen saver / display sleep may start while the game runs.
    void AllowScreenSaver(bool allow);
    // Size of the window's client area in screen points.
    void WindowSize(int& width, int& height) const;

private:
    GlWindow() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
