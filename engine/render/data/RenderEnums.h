#pragma once
// Small enums shared by the render components, the per-frame RenderView and the GL backend.
namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };
enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class ParticleSimulationSpace { Local, World };
// How a material blends: opaque, alpha-tested, alpha-blended, or added on top (glows).
enum class RenderMode { Opaque, Cutout, Transparent, Additive };

}  // namespace engine
