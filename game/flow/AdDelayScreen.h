#pragma once
// AdDelayScreen: a 3-2-1 overlay before an ad, counted in real time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

class AdDelayScreen : public engine::Behaviour {
    ENGINE_TYPE(AdDelayScreen, engine::Behaviour)

    static constexpr float kStepSeconds = 0.7f;

    engine::Ref<engine::Text> countDownT;
    engine::Ref<engine::Canvas> _canvas;
    static inline bool IsInCountDown = false;

    void Awake() override;
    void OnDestroy() override;
    // Starts the count-down unless one runs.
    void ShowDelay();
    bool Counting() const { return countDown_.IsRunning(); }

private:
    engine::Routine CountDown();
    void Show(const char* text);
    engine::RoutineHandle countDown_;
};
