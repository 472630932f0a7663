#pragma once
// PlatformDetector: which platform this build targets. The flags are fixed when the game is
// compiled (a phone build is mobile and Android); they are filled once, on first use.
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
