#pragma once
// AdNetwork: what the game asks of an advertising network and the callbacks it hears back.
// Callbacks arrive on the main thread, from Tick (never from inside Show), so a caller never
// hears about an ad while it is still asking for it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace engine::ads {

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };

struct AdCallbacks {
    std::function<void()> inited;
    std::function<void(const std::string& error)> initFailed;
    std::function<void(AdFormat)> loaded;
    // The ad could not be loaded or shown (no fill, already showing, no network).
    std::function<void(AdFormat, const std::string& error)> failed;
    // The ad starts covering the game / has been closed.
    std::function<void(AdFormat)> shown;
    std::function<void(AdFormat)> closed;
    // The rewarded ad on screen has earned its reward (before it is closed).
    std::function<void()> reward;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual const char* Name() const = 0;

    void SetCallbacks(AdCallbacks callbacks) { callbacks_ = std::move(callbacks); }
    // Starts the network; answers with `inited` or `initFailed` on a later tick.
    virtual void Initialize() = 0;
    // Loads an ad ahead of showing it (app-open ads); answers with `loaded` or `failed`.
    virtual void Load(AdFormat format) = 0;
    // Presents an interstitial, rewarded or app-open ad; answers with `shown` ... `closed`, or
    // with `failed`. A banner is not presented this way: see SetBannerVisible.
    virtual void Show(AdFormat format) = 0;
    virtual void SetBannerVisible(bool visible) { bannerVisible_ = visible; }
    bool BannerVisible() const { return bannerVisible_; }
    // Whether a full-screen ad covers the game now.
    virtual bool IsShowing() const = 0;
    // Advances the network by `unscaledDt` seconds of real time.
    virtual void Tick(float unscaledDt) = 0;

protected:
    void Inited() const;
    void InitFailed(const std::string& error) const;
    void Loaded(AdFormat f) const;
    void Failed(AdFormat f, const std::string& error) const;
    void Shown(AdFormat f) const;
    void Closed(AdFormat f) const;
    void Reward() const;

private:
    AdCallbacks callbacks_;
    bool bannerVisible_ = false;
};

// The process's network. Until one is chosen it is the scripted network that never fills.
class Ads {
public:
    static AdNetwork& Network();
    static void Use(std::unique_ptr<AdNetwork> network);
    // "house", "fill", "nofill" or "slow"; false with `error` set for any other name.
    static bool Configure(std::string_view name, std::string& error);
    static std::unique_ptr<AdNetwork> Create(std::string_view name);
    // Back to the never-filling default (tests).
    static void Reset();
};

}  // namespace engine::ads

ENGINE_ENUM_NAMES(engine::ads::AdFormat, "Interstitial", "Rewarded", "Banner", "AppOpen")
