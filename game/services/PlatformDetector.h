#pragma once
// PlatformDetector: which platform this build targets. A phone build is mobile and Android;
// a desktop build is desktop unless the host plays the phone build (--platform mobile). The
// flags are filled once, on first use.
class PlatformDetector {
public:
    static inline bool initialized = false;
    static inline bool isMobileDevice = false;
    static inline bool isIOSDevice = false;
    static inline bool isAndroidDevice = false;

    static void Initialize();
    static bool IsMobile();
    static bool IsIOSMobile();
    static bool IsAndroidMobile();
};
