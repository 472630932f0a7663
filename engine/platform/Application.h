#pragma once
// What the game may ask of the application and the device it runs on. The host fills in the
// platform and screen; the game reads them and asks for quitting, a frame rate and the
// screen staying awake.
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxDesktop, Android, IPhone };

class Application {
public:
    static RuntimePlatform platform() { return platform_; }
    static bool isMobilePlatform() { return platform_ != RuntimePlatform::LinuxDesktop; }
    // Set by the host from --platform; tests may set it too.
    static void SetPlatform(RuntimePlatform p) { platform_ = p; }

    // Frames per second the host aims at; -1 = as fast as the display allows.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps < -1 ? -1 : fps; }

    static bool isFocused() { return focused_; }
    static bool runInBackground() { return runInBackground_; }
    static void SetRunInBackground(bool run) { runInBackground_ = run; }

    // Asks the host to end the run after this frame.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }

    // The device's language as an English name ("English", "Russian", "Chinese", ...): the one
    // the host read from the system (SetSystemLanguageCode), else the environment's locale
    // (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); "English" when unknown.
    static std::string systemLanguage();
    // The locale's language code ("en", "ru", "zh", ...), "en" when unknown.
    static std::string systemLanguageCode();
    static std::string LanguageNameOfCode(const std::string& code);

    // Host side. The window host passes the system's preferred language ("de", "zh", ...);
    // an empty code goes back to the environment's locale.
    static void SetSystemLanguageCode(const std::string& code);
    static void SetFocused(bool focused) { focused_ = focused; }
    static void Reset();

private:
    static inline RuntimePlatform platform_ = RuntimePlatform::LinuxDesktop;
    static inline int targetFrameRate_ = -1;
    static inline bool focused_ = true;
    static inline bool runInBackground_ = false;
    static inline bool quitRequested_ = false;
};

// The display the game draws to.
class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static void SetSize(int width, int height, float dpi = 96.0f);

    // NeverSleep keeps the display awake while the game runs (the window host tells the OS).
    static int sleepTimeout() { return sleepTimeout_; }
    static void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96.0f;
    static inline int sleepTimeout_ = SystemSetting;
};

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
public:
    static CursorLockMode lockState() { return lockState_; }
    static void SetLockState(CursorLockMode mode) { lockState_ = mode; }
    static bool visible() { return visible_; }
    static void SetVisible(bool visible) { visible_ = visible; }

private:
    static inline CursorLockMode lockState_ = CursorLockMode::None;
    static inline bool visible_ = true;
};

}  // namespace engine
