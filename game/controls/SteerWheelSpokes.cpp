/*
 * Converts each mark's polar position, offset by SteerWheelUI's current angle, into an anchored
 * position.
 */
#include "game/controls/SteerWheelSpokes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/SteerWheelUI.h"

namespace Vexa::UI {

void SteerWheelSpokes::Reflect(engine::TypeBuilder<SteerWheelSpokes>& t) {
    t.Field("Wheel", &SteerWheelSpokes::Wheel)
        .Field("Marks", &SteerWheelSpokes::Marks)
        .Field("Angles", &SteerWheelSpokes::Angles)
        .Field("Radii", &SteerWheelSpokes::Radii);
}

void SteerWheelSpokes::LateUpdate() {
    const SteerWheelUI* wheel = Wheel.Get();
    const float turn = wheel ? wheel->CurrentSteerAngle : 0.0f;
    // The three lists are parallel and the shortest sets the count, so unequal lengths drop marks
    // instead of reading past an end.
    const size_t n = std::min({Marks.size(), Angles.size(), Radii.size()});
    for (size_t i = 0; i < n; ++i) {
        engine::RectTransform* mark = Marks[i].Get();
        if (!mark) continue;
        // A mark at 90 degrees on a wheel turned by -90 gets a = 0 and lands at (radius, 0).
        const float a = (Angles[i] + turn) * 3.14159265f / 180.0f;
        mark->anchoredPosition = engine::Vec2(std::cos(a), std::sin(a)) * Radii[i];
    }
}

}  // namespace Vexa::UI

ENGINE_REGISTER(Vexa::UI::SteerWheelSpokes)
