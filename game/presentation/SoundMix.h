#pragma once
// The arithmetic of the vehicle sounds, kept apart from the sources so it can be checked
// alone: hit strength bands, scraping and tyre levels, engine loop cross-fades.
#include <span>

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
template <class S>
class RecordBuilder;
}  // namespace engine

namespace Vexa {

// A sound for hits or scraping against objects of some layers within a strength interval.
struct ColissionEvent {
    engine::Ref<engine::AudioClip> Clip;
    engine::LayerMask CollisionMask;  // layers of the other object
    float MinMagnitudeCollision = 0.0f;
    float MaxMagnitudeCollision = 0.0f;  // exclusive; may be infinite
    float Volume = 0.0f;                 // 0: the divider is not scaled

    static void Reflect(engine::RecordBuilder<ColissionEvent>& r);
};

namespace SoundMix {

struct Choice {
    engine::AudioClip* clip = nullptr;
    float divider = 0.0f;
};

// The first event whose mask holds `layer` and whose interval [min, max) holds `magnitude`;
// else the default clip with the default divider.
Choice ChooseEvent(std::span<const ColissionEvent> events, int layer, float magnitude,
                   engine::AudioClip* defaultClip, float defaultDivider);
// Hit volume: magnitude over the divider (at most 40), clamped to [0, 1]. A divider of 0 or
// less plays any real hit at full volume instead of dividing by zero.
float HitVolume(float magnitude, float divider);

// Scraping: pitch and volume at speed `speed` (m/s), `elapsed` seconds after the last contact.
float ScrapePitch(float speed);
float ScrapeVolume(float speed, float elapsed, float playFrictionTime);

// Tyres: the level of a ground sound for the largest slip and the speed; `skid` tells
// whether the skid clip is the one to play.
struct TyreLevel {
    bool skid = false;
    float level = 0.0f;
};
TyreLevel Tyre(float slip, float speed);
// One frame of the tyre volume's approach to its target.
float TyreVolumeStep(float volume, float target, float dt);

// Revolutions normalised between the idle and the maximum; 0 when the range is empty.
float EngineFraction(float rpm, float minRpm, float maxRpm);
// Volume of engine loop `index` at normalised revolutions r, the loops' upper bounds in
// `ranges`: fading in over the 0.2 below its band, out over the 0.3 above it.
float EngineLoopVolume(int index, float r, std::span<const float> ranges);

// Wind level between the start and the full-wind speed; 0 when the two are equal.
float WindLevel(float speed, float startSpeed, float maxSpeed);

}  // namespace SoundMix
}  // namespace Vexa
