/*
 * Works out where a car is put back and which way it faces. Both getters use lastRespawn and fall
 * back to the car's own transform while it is unset.
 */
#include "game/modes/PlayerCarRaceSetup.h"

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "game/modes/WaypointTrigger.h"

void PlayerCarRaceSetup::Reflect(engine::TypeBuilder<PlayerCarRaceSetup>& t) {
    t.Field("IsPlayer", &PlayerCarRaceSetup::IsPlayer)
        .Field("racerID", &PlayerCarRaceSetup::racerID);
}

engine::Vec3 PlayerCarRaceSetup::RespwanPosition() const {
    if (!lastRespawn) return transform()->position();
    const engine::Transform* checkpoint = lastRespawn->transform();
    // Each call draws a new offset, so read the position once per respawn.
    return checkpoint->position() + checkpoint->right() * engine::Random::Range(-4.0f, 4.0f);
}

engine::Vec3 PlayerCarRaceSetup::RespawnForward() const {
    return lastRespawn ? lastRespawn->transform()->forward() : transform()->forward();
}

ENGINE_REGISTER(PlayerCarRaceSetup)
