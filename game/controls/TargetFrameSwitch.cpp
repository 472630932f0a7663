/*
 * Toggles the application's frame-rate cap and keeps no copy of it: both the toggle and the label
 * read the rate back from Application. Start sets the cap, replacing whatever was set before.
 */
#include "game/controls/TargetFrameSwitch.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/ui/widgets/Text.h"
#include "game/vehicle/GameSettings.h"

namespace Vexa {

void TargetFrameSwitch::Reflect(engine::TypeBuilder<TargetFrameSwitch>& t) {
    t.Field("CurrentFpsText", &TargetFrameSwitch::CurrentFpsText)
        .Method("Switch", &TargetFrameSwitch::Switch);
}

void TargetFrameSwitch::ShowRate() {
    if (engine::Text* label = CurrentFpsText.Get())
        label->text = "Max FPS: " + std::to_string(engine::Application::targetFrameRate());
}

void TargetFrameSwitch::Start() {
    engine::Application::SetTargetFrameRate(GameSettings::IsMobilePlatform() ? 30 : 60);
    ShowRate();
}

void TargetFrameSwitch::Switch() {
    // A cap other than 60 goes to 60, so 30 and, say, 120 both become 60, and the next switch
    // gives 30.
    engine::Application::SetTargetFrameRate(engine::Application::targetFrameRate() == 60 ? 30 : 60);
    ShowRate();
}

void TargetFrameSwitch::OnPointerClick(const engine::PointerEventData&) {
    Switch();
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::TargetFrameSwitch)
