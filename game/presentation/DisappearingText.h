#pragma once
// DisappearingText: a floating label in the world that fades out and removes itself when
// something enters (or, as set, leaves) its trigger volume.
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

enum class DisappearAction { Enter = 0, Exit = 1 };
ENGINE_ENUM_NAMES(DisappearAction, "Enter", "Exit")

class DisappearingText : public engine::Behaviour {
    ENGINE_TYPE(DisappearingText, engine::Behaviour)

    engine::Ref<engine::Text> Text;
    float DisappearTime = 3.0f;
    DisappearAction Action = DisappearAction::Enter;

    bool IsFading() const { return fade_.IsRunning(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void StartFade();
    engine::Routine Fade();
    engine::RoutineHandle fade_;
};
