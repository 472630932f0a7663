#pragma once
// HouseAdNetwork: the local network of the game's own ads. A full-screen ad is the template
// "house_ad" or the one named at construction (a HouseAdScreen on a canvas above the game), kept
// across scene loads while it shows. It fails to fill when the template is missing, has no cards,
// or its fill rate says so. The banner is the game's own view; this network only remembers whether
// it is wanted.
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Ref.h"

namespace engine::ads {

class HouseAdScreen;

class HouseAdNetwork final : public AdNetwork {
public:
    static constexpr const char* kTemplate = "house_ad";

    // `cardTemplate` names the full-screen ad's template.
    explicit HouseAdNetwork(std::string cardTemplate = kTemplate);
    ~HouseAdNetwork() override;
    const char* Name() const override { return "house"; }

    void Initialize() override { initPending_ = true; }
    void Load(AdFormat format) override;
    void Show(AdFormat format) override;
    bool IsShowing() const override;
    void Tick(float unscaledDt) override;

    // The screen on show, or null.
    HouseAdScreen* screen() const;

private:
    void Open(AdFormat format);
    void Finish(bool destroyScreen);

    bool initPending_ = false;
    bool loadPending_ = false;
    AdFormat loadFormat_ = AdFormat::AppOpen;
    bool showPending_ = false;
    AdFormat showFormat_ = AdFormat::Interstitial;
    bool showing_ = false;
    AdFormat format_ = AdFormat::Interstitial;
    Ref<HouseAdScreen> screen_;
    std::string template_;
};

}  // namespace engine::ads
