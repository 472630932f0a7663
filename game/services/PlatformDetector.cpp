/*
 * Sets the platform flags once from compile-time macros; each query calls Initialize first, so
 * callers need no set-up order.
 */
#include "game/services/PlatformDetector.h"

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
    // Apple builds without CARSANDBOX_IOS also land here, so they do not count as mobile.
    isMobileDevice = false;
    isAndroidDevice = false;
    isIOSDevice = false;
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
