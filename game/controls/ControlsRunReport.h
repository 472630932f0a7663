#pragma once
// ControlsRunReport: the run report's "controls" section: the platform, the touch scheme and
// what the player's input record holds at the end of the run.
#include "engine/core/GameObject.h"

namespace Vexa::UI {

class ControlsRunReport : public engine::Behaviour {
    ENGINE_TYPE(ControlsRunReport, engine::Behaviour)

    ControlsRunReport();
    ~ControlsRunReport() override;

    // Whether a finger turned the camera at any time of the run (phones).
    bool CameraTurnedByFinger() const { return cameraTurnedByFinger_; }
    void Update() override;

private:
    int sectionId_ = -1;
    bool cameraTurnedByFinger_ = false;
};

}  // namespace Vexa::UI
