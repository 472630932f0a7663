#pragma once
// The arithmetic of the driving panel: the figures it prints, the rev bands, part tints and
// the layout of the car diagram.
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Vexa {

enum class RpmState { Low = 0, Medium = 1, High = 2 };

namespace HudMath {

inline constexpr const char* NeutralGear = "- ";
inline constexpr const char* RearGear = "-1";

// Speed to the nearest integer, a half going to the even neighbour (12.5 -> "12").
std::string SpeedText(float speedKmh);
std::string GearText(int gear);
// High within 300 of the cut-off, Medium within 1500, else Low.
RpmState RevBand(float rpm, float cutOffRpm);
// Revolutions over the maximum; 0 when the maximum is not positive.
float RpmFraction(float rpm, float maxRpm);
// Tint of a part at health fraction h.
engine::Color PartTint(float h, engine::Color full, engine::Color high, engine::Color low,
                       engine::Color dead);
// Top view of the wheels: (x, z) scaled so the farthest wheel sits `radius` from the centre.
// Wheels all at the centre stay there.
std::vector<engine::Vec2> DiagramLayout(std::span<const engine::Vec3> localPositions, float radius);

}  // namespace HudMath
}  // namespace Vexa

#include "engine/core/EnumNames.h"
ENGINE_ENUM_NAMES(Vexa::RpmState, "Low", "Medium", "High")
