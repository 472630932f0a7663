#pragma once
// TargetFrameSwitch: a click on it switches the frame-rate cap between 30 and 60 and shows
// the cap on its label. Starts at 30 on phones, 60 elsewhere; the choice is not stored.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/events/PointerHandler.h"

namespace engine {
class Text;
}

namespace Vexa {

class TargetFrameSwitch : public engine::Behaviour, public engine::PointerHandler {
    ENGINE_TYPE(TargetFrameSwitch, engine::Behaviour)

    engine::Ref<engine::Text> CurrentFpsText;

    void Switch();
    void OnPointerClick(const engine::PointerEventData& e) override;
    void Start() override;

private:
    void ShowRate();
};

}  // namespace Vexa
