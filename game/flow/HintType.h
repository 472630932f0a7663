#pragma once
// HintType: a hint shown until the player closes it, remembered under SaveKey. A hint for one
// session only comes back in every new process (its key is cleared when its scene starts in
// the first 10 seconds of the game).
#include <string>

#include "engine/core/Component.h"

class HintType : public engine::Behaviour {
    ENGINE_TYPE(HintType, engine::Behaviour)

    static constexpr float kSessionStartSeconds = 10.0f;

    std::string SaveKey;
    bool onlyForSession = false;

    void Start() override;
    void CloseKey();
};
