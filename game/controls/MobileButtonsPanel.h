#pragma once
// MobileButtonsPanel: a panel of buttons that slides between a closed and an open height;
// its open state is stored under "ButtonsPanelIsOpen".
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Vexa {

class MobileButtonsPanel : public engine::Behaviour {
    ENGINE_TYPE(MobileButtonsPanel, engine::Behaviour)

    static constexpr const char* kOpenKey = "ButtonsPanelIsOpen";

    float CloseY = 0.0f;             // anchored y when closed
    float OpenY = 0.0f;              // anchored y when open
    float OpenCloseSpeed = 1000.0f;  // interface units per second
    engine::Ref<engine::Button> OpenButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::RectTransform> RectTR;
    float TargetY = 0.0f;

    static bool ButtonsPanelIsOpen();
    static void SetButtonsPanelIsOpen(bool open);

    void Open();
    void Close();

    void Start() override;
    void Update() override;

private:
    void ShowOpenButton(bool show);
};

}  // namespace Vexa
