#pragma once
// The arithmetic of the vehicle effects: how much a tyre puffs, engine smoke by health and the
// speed streak accumulator.

namespace Vexa::EffectsMath {

// Share of a tyre particle (0..1) from the frame's random r, the tyre temperature when the
// ground depends on it and the faster of the car and the tyre when the ground depends on speed.
float WheelParticleFactor(float r, bool temperatureDependent, float temperature,
                          bool speedDependent, float vehicleSpeed, float wheelSurfaceSpeed);
// Start size of a tyre particle: the designer's size scaled by k, never below a third of it
// (a weak puff is still a puff).
float ParticleStartSize(float k, float designerSize);

struct SmokeLevels {
    bool smoke75 = false;
    bool smoke50 = false;
    bool smoke25 = false;
};
// Engine smoke at health fraction h: the light smoke for 0.5 < h <= 0.75, the medium smoke at
// h <= 0.5 and the heavy smoke on top of it at h <= 0.25.
SmokeLevels EngineSmoke(float h);

// Speed streaks: adds one physics step's share at speed s to `carried` and returns the whole
// particles to emit now (nothing at 25 m/s or less).
int StreakParticles(float speed, float emitRate, float& carried);

}  // namespace Vexa::EffectsMath
