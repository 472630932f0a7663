#pragma once
// AdsManager: the game's single front to the advertising network.
class AdsManager {
public:
    // Whether an advertisement covers the game. The car input, time control, escape key, car
    // switching and vehicle reset ask before acting; nothing shown here ever blocks them.
    static bool IsInAd();
};
