#pragma once
// GLSL 330 core sources of the backend's programs.
namespace engine::shaders {

// Meshes: lit ("#define LIT 1") or unlit, with fog, one shadowed directional light and up to
// kMaxLocalLights further lights.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
inline constexpr int kMaxLocalLights = 8;

// Depth only, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// Camera-facing particle quads and trail strips (world-space vertices made on the CPU).
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;

// Full-screen triangle: upscales the scene image to the output and applies the post effect.
extern const char* const kPostVertex;
extern const char* const kPostFragment;

// 2D UI triangles in window pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders
