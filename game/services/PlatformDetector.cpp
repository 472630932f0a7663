#include "game/services/PlatformDetector.h"

#include "engine/platform/Application.h"

void PlatformDetector::Initialize() {
    if (initialized) return;
    initialized = true;
#if defined(__ANDROID__)
    isMobileDevice = true;
    isAndroidDevice = true;
    isIOSDevice = false;
#elif defined(__APPLE__) && defined(CARSANDBOX_IOS)
    isMobileDevice = true;
    isAndroidDevice = false;
    isIOSDevice = true;
#else
    // A desktop build plays the phone build when the host says so (--platform mobile); the
    // host sets the platform before any game code runs.
    const engine::RuntimePlatform platform = engine::Application::platform();
    isAndroidDevice = platform == engine::RuntimePlatform::Android;
    isIOSDevice = platform == engine::RuntimePlatform::IPhone;
    isMobileDevice = isAndroidDevice || isIOSDevice;
#endif
}

bool PlatformDetector::IsMobile() {
    Initialize();
    return isMobileDevice;
}
bool PlatformDetector::IsIOSMobile() {
    Initialize();
    return isIOSDevice;
}
bool PlatformDetector::IsAndroidMobile() {
    Initialize();
    return isAndroidDevice;
}
