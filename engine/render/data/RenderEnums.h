#pragma once
// Small enums shared by the render components, the per-frame RenderView and the GL backend.
#include "engine/core/EnumNames.h"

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

ENGINE_ENUM_NAMES(engine::CameraClearFlags, "Skybox", "SolidColor", "Depth", "Nothing")
ENGINE_ENUM_NAMES(engine::ShadowCastingMode, "Off", "On", "TwoSided", "ShadowsOnly")
ENGINE_ENUM_NAMES(engine::FogMode, "Linear", "Exponential", "ExponentialSquared")
ENGINE_ENUM_NAMES(engine::ParticleSimulationSpace, "Local", "World")
ENGINE_ENUM_NAMES(engine::LightType, "Directional", "Point", "Spot")
ENGINE_ENUM_NAMES(engine::LightShadows, "None", "Hard", "Soft")
ENGINE_ENUM_NAMES(engine::RenderMode, "Opaque", "Cutout", "Transparent", "Additive")
