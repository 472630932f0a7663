#pragma once
// StartCountDown: freezes the level for a "3, 2, 1" count at its start, then removes itself.
// While it counts the game cannot be paused (IsInCountDown). Gone early, it unfreezes.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

class StartCountDown : public engine::Behaviour {
    ENGINE_TYPE(StartCountDown, engine::Behaviour)

    static inline bool IsInCountDown = false;
    engine::Ref<engine::Text> _countDownT;

    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Count();
    void Show(const char* text);
    void SetScale(float scale);
    bool counting_ = false;
};
