/*
 * Adds a section to the run report that shows which touch scheme is active and what the input
 * record holds. The constructor registers a callback, and the values are read from the child
 * objects only when that callback runs. The exception is the finger-turned camera, which Update
 * has to watch during the run because it may be over by then.
 */
#include "game/controls/ControlsRunReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/controls/MobileButtonsPanel.h"
#include "game/controls/MobileUI.h"
#include "game/controls/SteerWheelControls.h"
#include "game/controls/SteerWheelUI.h"
#include "game/vehicle/CarControllerInput.h"
#include "game/vehicle/GameSettings.h"

namespace Vexa::UI {
namespace {

// Keeps three decimals, so 0.12345 becomes 0.123. A value such as -0.0002 rounds to -0, and adding
// 0.0 turns that into plain 0, which keeps the printed text the same for both.
double Rounded(double v) {
    return std::round(v * 1000.0) / 1000.0 + 0.0;  // no -0
}

void Describe(const ControlsRunReport& self, nlohmann::json& out) {
    out["platform"] = GameSettings::IsMobilePlatform() ? "mobile" : "desktop";
    const MobileUI* ui = self.GetComponentInChildren<MobileUI>(true);
    // An inactive touch interface is reported as an empty scheme name and index -1, so its
    // leftover SelectedIndex is not mistaken for a scheme on screen.
    const bool active = ui && ui->gameObject()->activeInHierarchy();
    out["scheme"] = active ? ui->CurrentControlName() : "";
    out["index"] = active ? ui->SelectedIndex : -1;
    // Can differ from index: MobileUI pulls an out-of-range choice into range for display without
    // storing the corrected value.
    out["stored_index"] = engine::Prefs::GetInt(MobileUI::kIndexKey, 0);
    const CarControllerInput* input = self.GetComponentInChildren<CarControllerInput>(true);
    out["acceleration"] = input ? Rounded(input->Acceleration()) : 0.0;
    out["brake_reverse"] = input ? Rounded(input->BrakeReverse()) : 0.0;
    out["steer_target"] = input ? Rounded(input->TargetHorizontal) : 0.0;
    out["steer"] = input ? Rounded(input->Horizontal()) : 0.0;
    out["hand_brake"] = input && input->HandBrake();
    out["boost"] = input && input->Boost();
    const SteerWheelUI* wheel = self.GetComponentInChildren<SteerWheelUI>(true);
    out["wheel_angle_deg"] = wheel ? Rounded(wheel->CurrentSteerAngle) : 0.0;
    out["panel_open"] = MobileButtonsPanel::ButtonsPanelIsOpen();
    out["target_fps"] = engine::Application::targetFrameRate();
    out["camera_turned_by_finger"] = self.CameraTurnedByFinger();
}

}  // namespace

void ControlsRunReport::Reflect(engine::TypeBuilder<ControlsRunReport>&) {}

ControlsRunReport::ControlsRunReport() {
    sectionId_ = engine::RunReport::AddSection(
        "controls", [this](nlohmann::json& out) { Describe(*this, out); });
}

void ControlsRunReport::Update() {
    const CarControllerInput* input = GetComponentInChildren<CarControllerInput>(true);
    // The flag is only ever set, never cleared, so one turn in a single frame is enough to mark
    // the run.
    if (input && GameSettings::IsMobilePlatform() && input->ManualCameraRotation())
        cameraTurnedByFinger_ = true;
}

ControlsRunReport::~ControlsRunReport() {
    // The registered callback captures this, so the section must go before the object does.
    engine::RunReport::RemoveSection(sectionId_);
}

}  // namespace Vexa::UI

ENGINE_REGISTER(Vexa::UI::ControlsRunReport)
