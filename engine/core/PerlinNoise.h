#pragma once
// Smooth 2D gradient noise for terrain, wind gusts, camera shake and the like.

namespace engine {

// Gradient noise in [0, 1] (in practice it rarely leaves [0.1, 0.9]); exactly 0.5 on integer
// lattice points. Deterministic, C2-smooth, and repeats every 256 units along both axes.
// Non-finite input gives 0.5.
float PerlinNoise(float x, float y);

}  // namespace engine
