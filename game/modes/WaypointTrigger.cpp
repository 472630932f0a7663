/*
 * Registers the waypoint type and reflects its boost probability, checkpoint flag and ID, the
 * three values it holds.
 */
#include "game/modes/WaypointTrigger.h"

#include "engine/core/Reflect.h"

void WaypointTrigger::Reflect(engine::TypeBuilder<WaypointTrigger>& t) {
    t.Field("BoostProbability", &WaypointTrigger::BoostProbability)
        .Field("IsCheckpoint", &WaypointTrigger::IsCheckpoint)
        .Field("waypointID", &WaypointTrigger::waypointID);
}

ENGINE_REGISTER(WaypointTrigger)
