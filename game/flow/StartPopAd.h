#pragma once
// StartPopAd: pings an interstitial when its scene starts, once the game has run a minute.
#include "engine/core/Component.h"

class StartPopAd : public engine::Behaviour {
    ENGINE_TYPE(StartPopAd, engine::Behaviour)

    static constexpr float kAfterSeconds = 60.0f;  // unscaled, since the game started
    void Start() override;
};
