/*
 * Turns speeds, hit strengths, slip and revolutions into volumes and pitches for car sounds. The
 * functions keep no state, so callers pass in the elapsed time, the previous volume and the loop
 * bounds. A hit uses two of them in turn: ChooseEvent picks a clip and a divider, and HitVolume
 * makes that divider a volume.
 */
#include "game/presentation/SoundMix.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"

namespace Vexa {

void ColissionEvent::Reflect(engine::RecordBuilder<ColissionEvent>& r) {
    r.Field("Clip", &ColissionEvent::Clip)
        .Field("CollisionMask", &ColissionEvent::CollisionMask)
        .Field("MinMagnitudeCollision", &ColissionEvent::MinMagnitudeCollision)
        .Field("MaxMagnitudeCollision", &ColissionEvent::MaxMagnitudeCollision)
        .Field("Volume", &ColissionEvent::Volume);
}

namespace SoundMix {

using engine::Mathf;

Choice ChooseEvent(std::span<const ColissionEvent> events, int layer, float magnitude,
                   engine::AudioClip* defaultClip, float defaultDivider) {
    for (const ColissionEvent& e : events) {
        if (!e.CollisionMask.Contains(layer)) continue;
        if (!(e.MinMagnitudeCollision <= magnitude && magnitude < e.MaxMagnitudeCollision))
            continue;
        // The band's top serves as divider: a top of 20 with Volume 2 gives 40, so a hit of 10
        // plays at 0.25. An open-ended band has no top to use.
        float divider =
            std::isinf(e.MaxMagnitudeCollision) ? defaultDivider : e.MaxMagnitudeCollision;
        if (e.Volume != 0.0f) divider *= e.Volume;
        return {e.Clip.Get(), divider};
    }
    return {defaultClip, defaultDivider};
}

float HitVolume(float magnitude, float divider) {
    const float d = Mathf::Clamp(divider, 0.0f, 40.0f);
    if (d <= 0.0f) return magnitude > 0.0f ? 1.0f : 0.0f;
    return Mathf::Clamp01(magnitude / d);
}

float ScrapePitch(float speed) {
    return 0.6f + 0.6f * Mathf::Clamp01(speed / 40.0f);
}

float ScrapeVolume(float speed, float elapsed, float playFrictionTime) {
    // The first test also keeps the division below from a zero.
    if (playFrictionTime <= 0.0f || elapsed > playFrictionTime) return 0.0f;
    return Mathf::Clamp01(speed / 40.0f) * (1.0f - elapsed / playFrictionTime) * 0.5f;
}

TyreLevel Tyre(float slip, float speed) {
    // Slip 0.9 gives level 0.4 and slip 1.5 gives 1. Levels can pass 1 here, so the caller clamps.
    if (slip >= 0.9f) return {true, slip - 0.5f};
    return {false, speed / 30.0f};
}

float TyreVolumeStep(float volume, float target, float dt) {
    // The clamp stops a frame longer than 0.1 s from overshooting the target.
    return volume + (target - volume) * Mathf::Clamp01(dt * 10.0f);
}

float EngineFraction(float rpm, float minRpm, float maxRpm) {
    const float span = maxRpm - minRpm;
    if (!(span > 0.0f)) return 0.0f;
    return Mathf::Clamp01((rpm - minRpm) / span);
}

float EngineLoopVolume(int index, float r, std::span<const float> ranges) {
    if (index < 0 || index >= static_cast<int>(ranges.size())) return 0.0f;
    // With bounds 0.3 and 0.6, loop 1 at r = 0.2 is half faded in, and at r = 0.75 half faded out.
    if (index > 0 && r < ranges[index - 1])
        return Mathf::Clamp01((r - ranges[index - 1] + 0.2f) / 0.2f);
    if (r > ranges[index]) return Mathf::Clamp01((ranges[index] + 0.3f - r) / 0.3f);
    return 1.0f;
}

float WindLevel(float speed, float startSpeed, float maxSpeed) {
    if (startSpeed == maxSpeed) return 0.0f;
    return Mathf::Clamp01((speed - startSpeed) / (maxSpeed - startSpeed));
}

}  // namespace SoundMix
}  // namespace Vexa
