// The platform flags follow the platform the host plays (--platform mobile plays the phone
// build on a desktop) and are fixed once read.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "game/services/PlatformDetector.h"

namespace {

// Each row clears the initialized flag, sets a host platform and lets the first query read it; the
// queries after that must answer from the stored flags. The flags are static and shared by the
// whole test program, so their values are saved first and written back at the end.
TEST(PlatformFlags, FollowTheHostsPlatformOnceRead) {
    const bool wasInit = PlatformDetector::initialized,
               wasMobile = PlatformDetector::isMobileDevice,
               wasAndroid = PlatformDetector::isAndroidDevice,
               wasIOS = PlatformDetector::isIOSDevice;
    const struct {
        engine::RuntimePlatform platform;
        bool mobile, android, ios;
    } cases[] = {{engine::RuntimePlatform::LinuxDesktop, false, false, false},
                 {engine::RuntimePlatform::Android, true, true, false},
                 {engine::RuntimePlatform::IPhone, true, false, true}};
    for (const auto& c : cases) {
        PlatformDetector::initialized = false;
        engine::Application::SetPlatform(c.platform);
        EXPECT_EQ(PlatformDetector::IsMobile(), c.mobile);
        EXPECT_EQ(PlatformDetector::IsAndroidMobile(), c.android);
        EXPECT_EQ(PlatformDetector::IsIOSMobile(), c.ios);
        // Moving the host to Android after the read must change nothing: the desktop row still has
        // to answer false. In the Android row this switch has no effect.
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        EXPECT_EQ(PlatformDetector::IsMobile(), c.mobile) << "set once per process";
    }
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxDesktop);
    PlatformDetector::initialized = wasInit;
    PlatformDetector::isMobileDevice = wasMobile;
    PlatformDetector::isAndroidDevice = wasAndroid;
    PlatformDetector::isIOSDevice = wasIOS;
}

}  // namespace
