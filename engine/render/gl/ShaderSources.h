#pragma once
// GLSL sources of the backend's programs, without a #version line: GlProgram puts Preamble()
// in front, so the same text builds as GLSL 3.30 core and as GLSL ES 3.00 (where GL_ES is
// defined).
#include "engine/render/gl/GlDialect.h"

namespace engine::shaders {

// The #version line and, for ES, the default precisions.
const char* Preamble(gl::Dialect dialect);

// Meshes: lit or unlit, with fog, one shadowed directional light and up to kMaxLocalLights
// further lights; each combination a variant chosen with #defines (see the sources).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
inline constexpr int kMaxLocalLights = 8;

// Depth only: the shadow map, and a camera's depth for reduced-resolution particles.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;

// Camera-facing particle quads and trail strips (world-space vertices made on the CPU, fog
// worked out per vertex); SHAPE, ADDITIVE and VIEW_ALIGNED variants.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;

// Full-screen triangle: upscales the scene image to the output and applies the post effect.
extern const char* const kPostVertex;
extern const char* const kPostFragment;

// Puts the reduced-resolution particle buffer over the scene (with the post vertex stage):
// scene * alpha + colour, blended GL_ONE, GL_SRC_ALPHA.
extern const char* const kParticleCompositeFragment;

// 2D UI triangles in window pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders
