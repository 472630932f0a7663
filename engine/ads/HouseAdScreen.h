#pragma once
// HouseAdScreen: the full-screen card of the house-ad network, on a canvas of its own above
// the game (content/templates/house_ad.json). It shows one of its cards; the close button
// appears once the ad has run for its time, and a rewarded ad has earned its reward then.
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Image;
class Text;
template <class S>
class RecordBuilder;
}  // namespace engine

namespace engine::ads {

struct HouseAdCard {
    std::string title;
    std::string caption;
    std::string sprite;  // picture; empty shows the card's colour
    Color color{0.2f, 0.3f, 0.45f, 1.0f};
    static void Reflect(RecordBuilder<HouseAdCard>& r);
};

class HouseAdScreen final : public Behaviour {
    ENGINE_TYPE(HouseAdScreen, Behaviour)

    std::vector<HouseAdCard> cards;
    // Share of requests that find an ad, 0 to 1 (a network does not always fill).
    float fillRate = 1.0f;
    float interstitialSeconds = 3.0f;  // before the close button shows
    float rewardedSeconds = 5.0f;      // before the reward is earned and the close button shows
    Ref<Text> title;
    Ref<Text> caption;
    Ref<Image> picture;
    Ref<Text> countdown;  // the seconds left before the close button
    Ref<GameObject> closeButton;

    // Shows card `index` for an ad of `format`.
    void Present(int index, AdFormat format);
    // Advances the ad by `dt` seconds of real time.
    void Advance(float dt);
    // The close button's click.
    void Close();

    AdFormat format() const { return format_; }
    bool CanClose() const { return canClose_; }
    bool CloseRequested() const { return closeRequested_; }
    // True once, when a rewarded ad has run its time.
    bool TakeReward();
    int shownCard() const { return card_; }

private:
    AdFormat format_ = AdFormat::Interstitial;
    float left_ = 0.0f;
    int card_ = -1;
    bool canClose_ = false;
    bool closeRequested_ = false;
    bool rewardDue_ = false;
};

}  // namespace engine::ads
