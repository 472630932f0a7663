/*
 * Steps the camera sensitivity by one and keeps its three copies equal: the stored value, the live
 * CameraController::Sensetivity and the label. Start fills the last two from the store; a click
 * reads the store again, clamps the new value and hands it to Apply, which writes all three.
 */
#include "game/settings/SensetivityStepper.h"

#include <string>

#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Text.h"
#include "game/presentation/CameraController.h"

using Vexa::CameraController;

void SensetivityStepper::Reflect(engine::TypeBuilder<SensetivityStepper>& t) {
    t.Field("_displayValueT", &SensetivityStepper::_displayValueT)
        .Method("OnClick_Increase", &SensetivityStepper::OnClick_Increase)
        .Method("OnClick_Decrease", &SensetivityStepper::OnClick_Decrease);
}

void SensetivityStepper::Start() {
    const int value = CameraController::ReadStoredSensetivity();
    CameraController::Sensetivity = value;
    if (_displayValueT) _displayValueT->text = std::to_string(value);
}

// The step is cut at the limit: at 10 the sum 11 becomes 10 again, which Apply then stores
// unchanged.
void SensetivityStepper::OnClick_Increase() {
    Apply(
        std::min(CameraController::ReadStoredSensetivity() + 1, CameraController::kMaxSensetivity));
}

void SensetivityStepper::OnClick_Decrease() {
    Apply(
        std::max(CameraController::ReadStoredSensetivity() - 1, CameraController::kMinSensetivity));
}

void SensetivityStepper::Apply(int value) {
    engine::Prefs::SetInt(CameraController::kSensetivityKey, value);
    CameraController::Sensetivity = value;
    if (_displayValueT) _displayValueT->text = std::to_string(value);
}

ENGINE_REGISTER(SensetivityStepper)
