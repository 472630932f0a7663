#pragma once
// BusStop: the timetable of a bus standing at its stop. `firstOpenSeconds` after the level
// starts the bus opens its doors and folds its stop signs out; they stay open for
// `dwellSeconds`, shut, and open again `shutSeconds` later, for as long as the level runs.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BusControl;

class BusStop : public engine::Behaviour {
    ENGINE_TYPE(BusStop, engine::Behaviour)

public:
    engine::Ref<BusControl> bus;
    float firstOpenSeconds = 3.0f;
    float dwellSeconds = 8.0f;
    float shutSeconds = 12.0f;

    // Times the doors have opened at this stop.
    int Stops() const { return stops_; }

    void Start() override;

private:
    engine::Routine Timetable();

    int stops_ = 0;
};
