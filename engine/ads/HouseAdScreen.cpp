/*
 * Runs one full-screen ad card up to its close request. Present fills in the card and starts the
 * clock; Advance runs it down, then swaps the countdown for the close button and marks a rewarded
 * ad as earned. The owner polls TakeReward and CloseRequested, as nothing here calls back.
 */
#include "engine/ads/HouseAdScreen.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace engine::ads {

void HouseAdCard::Reflect(RecordBuilder<HouseAdCard>& r) {
    r.Field("title", &HouseAdCard::title)
        .Field("caption", &HouseAdCard::caption)
        .Field("sprite", &HouseAdCard::sprite)
        .Field("color", &HouseAdCard::color);
}

void HouseAdScreen::Reflect(TypeBuilder<HouseAdScreen>& t) {
    t.Field("cards", &HouseAdScreen::cards)
        .Field("fillRate", &HouseAdScreen::fillRate)
        .Field("interstitialSeconds", &HouseAdScreen::interstitialSeconds)
        .Field("rewardedSeconds", &HouseAdScreen::rewardedSeconds)
        .Field("title", &HouseAdScreen::title)
        .Field("caption", &HouseAdScreen::caption)
        .Field("picture", &HouseAdScreen::picture)
        .Field("countdown", &HouseAdScreen::countdown)
        .Field("closeButton", &HouseAdScreen::closeButton)
        .Method("Close", &HouseAdScreen::Close);
}

void HouseAdScreen::Present(int index, AdFormat format) {
    format_ = format;
    card_ = index;
    canClose_ = false;
    closeRequested_ = false;
    rewardDue_ = false;
    left_ = format == AdFormat::Rewarded ? rewardedSeconds : interstitialSeconds;
    // An infinite time would never run down and cannot be cast to int for the countdown. Bad or
    // negative times become 0, which makes the ad closable at once.
    if (!std::isfinite(left_) || left_ < 0.0f) left_ = 0.0f;
    if (index >= 0 && index < static_cast<int>(cards.size())) {
        const HouseAdCard& card = cards[static_cast<size_t>(index)];
        if (title) title->text = card.title;
        if (caption) caption->text = card.caption;
        if (picture) {
            picture->sprite = card.sprite;
            picture->color = card.color;
        }
    }
    if (closeButton) closeButton->SetActive(false);
    // Writes the first countdown number, or finishes a zero-length ad. It comes after hiding the
    // close button, which it may have to show again.
    Advance(0.0f);
}

void HouseAdScreen::Advance(float dt) {
    // Stops a finished ad from setting rewardDue_ again after TakeReward has cleared it.
    if (canClose_) return;
    left_ -= dt;
    // Rounds up, so 2.3 seconds left reads 3 and 0 appears only when time is up.
    if (countdown)
        countdown->text = std::to_string(static_cast<int>(std::ceil(left_ > 0 ? left_ : 0)));
    if (left_ > 0.0f) return;
    canClose_ = true;
    rewardDue_ = format_ == AdFormat::Rewarded;
    if (countdown) countdown->gameObject()->SetActive(false);
    if (closeButton) closeButton->SetActive(true);
}

void HouseAdScreen::Close() {
    // Just records the click; removing the card is left to the owner.
    if (canClose_) closeRequested_ = true;
}

bool HouseAdScreen::TakeReward() {
    const bool due = rewardDue_;
    rewardDue_ = false;
    return due;
}

}  // namespace engine::ads

ENGINE_REGISTER(engine::ads::HouseAdScreen)
