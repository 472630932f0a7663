/*
 * Runs full-screen ads made from a template. Initialize, Load and Show leave flags for the next
 * Tick, which hands a show request to Open to instantiate the card. Later ticks advance the card,
 * pass on its reward and end it through Finish once it asks to close. showing_ is kept apart from
 * screen_ so that a card destroyed from outside is noticed and still reported as closed.
 */
#include "engine/ads/HouseAdNetwork.h"

#include "engine/ads/HouseAdScreen.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Spawn.h"

namespace engine::ads {

HouseAdNetwork::HouseAdNetwork(std::string cardTemplate) : template_(std::move(cardTemplate)) {}

// A card still on show belongs to its scene, which removes it.
HouseAdNetwork::~HouseAdNetwork() = default;

HouseAdScreen* HouseAdNetwork::screen() const {
    return screen_.Get();
}

bool HouseAdNetwork::IsShowing() const {
    return showing_;
}

void HouseAdNetwork::Load(AdFormat format) {
    loadPending_ = true;
    loadFormat_ = format;
}

void HouseAdNetwork::Show(AdFormat format) {
    if (format == AdFormat::Banner) return;
    if (showing_ || showPending_) {
        Failed(format, "An ad is already showing");
        return;
    }
    showPending_ = true;
    showFormat_ = format;
}

void HouseAdNetwork::Open(AdFormat format) {
    Template* card = Runtime::Current() ? Assets::LoadTemplate(template_) : nullptr;
    if (!card) {
        Failed(format, "No fill (no house ad template)");
        return;
    }
    GameObject* go = Instantiate(card);
    HouseAdScreen* screen = go ? go->GetComponentInChildren<HouseAdScreen>(true) : nullptr;
    if (!screen || screen->cards.empty()) {
        if (go) Object::Destroy(go);
        Failed(format, "No fill (no house ad cards)");
        return;
    }
    // The fill rate is a field of the card's own component, so the template has to be instantiated
    // before the draw. With a rate of 0.25, a draw of 0.6 is a miss and 0.1 goes on to show.
    if (Random::Presentation().Value() > screen->fillRate) {
        Object::Destroy(go);
        Failed(format, "No fill");
        return;
    }
    DontDestroyOnLoad(go);
    const int count = static_cast<int>(screen->cards.size());
    screen->Present(Random::Presentation().Range(0, count), format);
    screen_.Reset(screen);
    showing_ = true;
    format_ = format;
    Shown(format);
}

void HouseAdNetwork::Finish(bool destroyScreen) {
    if (destroyScreen && screen_) Object::Destroy(screen_->gameObject());
    screen_.Reset();
    // Cleared before Closed, so a listener that asks for the next ad from its callback is not
    // refused.
    showing_ = false;
    Closed(format_);
}

void HouseAdNetwork::Tick(float unscaledDt) {
    if (initPending_) {
        initPending_ = false;
        Inited();
    }
    if (loadPending_) {
        loadPending_ = false;
        // Nothing is fetched here: the template is first looked up in Open, so a show can still
        // fail after this answer.
        Loaded(loadFormat_);
    }
    if (showPending_) {
        showPending_ = false;
        Open(showFormat_);
        return;  // the first frame of an ad shows it whole
    }
    if (!showing_) return;
    if (!screen_) {
        // Something else removed the card (the game ended under it): the ad is over.
        Finish(false);
        return;
    }
    screen_->Advance(unscaledDt);
    if (screen_->TakeReward()) Reward();
    // screen_ is tested again because the reward callback may have removed the card.
    if (screen_ && screen_->CloseRequested()) Finish(true);
}

}  // namespace engine::ads
