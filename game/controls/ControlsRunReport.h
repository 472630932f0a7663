#pragma once
// ControlsRunReport: the run report's "controls" section: the platform, the touch scheme and
// what the player's input record holds at the end of the run.
#include "engine/core/GameObject.h"

namespace Vexa::UI {

class ControlsRunReport : public engine::Behaviour {
    ENGINE_TYPE(ControlsRunReport, engine::Behaviour)

    ControlsRunReport();
    ~ControlsRunReport() override;

private:
    int sectionId_ = -1;
};

}  // namespace Vexa::UI
