#pragma once
// FlowRunReport: the run report's "flow" section: the level being played, its stored level
// type and the session number. It sits beside the ad front and lives as long as it does; a
// later copy stays silent.
#include "engine/core/Component.h"

class FlowRunReport : public engine::Behaviour {
    ENGINE_TYPE(FlowRunReport, engine::Behaviour)

    void Awake() override;
    void OnDestroy() override;

private:
    int sectionId_ = -1;
};
