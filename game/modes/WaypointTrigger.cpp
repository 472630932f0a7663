#include "game/modes/WaypointTrigger.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BoxCollider.h"

void WaypointTrigger::Reflect(engine::TypeBuilder<WaypointTrigger>& t) {
    t.Field("BoostProbability", &WaypointTrigger::BoostProbability)
        .Field("IsCheckpoint", &WaypointTrigger::IsCheckpoint)
        .Field("waypointID", &WaypointTrigger::waypointID);
}

void WaypointTrigger::SetupWaypoint(int numID, bool isCheckpoint, float triggerWidthMult) {
    IsCheckpoint = isCheckpoint;
    waypointID = numID;
    if (_collider) return;
    if (!std::isfinite(triggerWidthMult) || triggerWidthMult <= 0.0f) {
        engine::Log::Warning("WaypointTrigger: width factor {} refused; 1 used", triggerWidthMult);
        triggerWidthMult = 1.0f;
    }
    // The box gets its size directly rather than through the waypoint's scale, so the
    // waypoint's transform (also the AI path's point) keeps its unit scale.
    auto* box = gameObject()->AddComponent<engine::BoxCollider>();
    box->SetSize({triggerWidthMult * 14.0f * 10.0f, 30.0f, 10.0f});
    box->SetIsTrigger(true);
    _collider = box;
}

ENGINE_REGISTER(WaypointTrigger)
