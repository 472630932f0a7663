/*
 * Small interface buttons that pass a click on to whatever owns the setting: the touch interface
 * for the scheme, the input record for the camera view. Two of them also decide in Start whether
 * they belong in the current scene, one by hiding and the other by destroying its object.
 */
#include "game/controls/ControlButtons.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/controls/MobileUI.h"
#include "game/modes/RaceController.h"
#include "game/services/PlatformDetector.h"
#include "game/vehicle/CarControllerInput.h"

void ChangeControlsBtn::Reflect(engine::TypeBuilder<ChangeControlsBtn>& t) {
    t.Method("OnClick_ChangeControls", &ChangeControlsBtn::OnClick_ChangeControls);
}

void ChangeControlsBtn::Start() {
    // The main menu is the first scene of a build that has more.
    const bool inMenu = engine::SceneManager::GetActiveScene().buildIndex() == 0 &&
                        engine::SceneManager::sceneCountInBuildSettings() > 1;
    // In a build with a single scene the index is 0 but the count is 1, so inMenu is false and a
    // phone keeps the button. With five scenes, index 0 counts as the menu and hides it.
    if (!PlatformDetector::IsMobile() || inMenu) gameObject()->SetActive(false);
}

void ChangeControlsBtn::OnClick_ChangeControls() {
    // The search is repeated on later clicks for as long as none has been found, so the touch
    // interface may appear after this button.
    if (!mobilUI) mobilUI = engine::FindObjectOfType<Vexa::UI::MobileUI>();
    if (Vexa::UI::MobileUI* ui = mobilUI.Get()) ui->OnClick_SelectNextControls();
}

void ChangeViewBtn::Reflect(engine::TypeBuilder<ChangeViewBtn>& t) {
    t.Method("OnClick_ChangeView", &ChangeViewBtn::OnClick_ChangeView);
}

void ChangeViewBtn::OnClick_ChangeView() {
    // Looked up on each click and not stored, so no reference can go stale; without an input
    // record the click does nothing.
    if (auto* input = engine::FindObjectOfType<Vexa::CarControllerInput>()) input->ChangeView();
}

void SwitchControllerBtn::Reflect(engine::TypeBuilder<SwitchControllerBtn>& t) {
    t.Method("OnClick_SwitchToFreeCam", &SwitchControllerBtn::OnClick_SwitchToFreeCam)
        .Method("OnClick_SwitchToCar", &SwitchControllerBtn::OnClick_SwitchToCar);
}

void SwitchControllerBtn::Start() {
    if (RaceController::Instance.Get()) engine::Object::Destroy(gameObject());
}

// The level has no free camera yet, so there is nothing to switch to.
void SwitchControllerBtn::OnClick_SwitchToFreeCam() {}
void SwitchControllerBtn::OnClick_SwitchToCar() {}

ENGINE_REGISTER(ChangeControlsBtn)
ENGINE_REGISTER(ChangeViewBtn)
ENGINE_REGISTER(SwitchControllerBtn)
