/*
 * Wraps the engine's input queries in helpers that keep no state of their own and answer zero when
 * there is no accelerometer or no touch.
 */
#include "game/vehicle/InputHelper.h"

#include "engine/input/Input.h"
#include "game/vehicle/GameSettings.h"

namespace Vexa {

bool InputHelper::EscapeWasPresed() {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape);
}

bool InputHelper::TabWasPresed() {
    return engine::Input::GetKeyDown(engine::KeyCode::Tab);
}

bool InputHelper::GetGamepadNames(std::vector<std::string>& names) {
    names.clear();
    return false;
}

engine::Vec3 InputHelper::GetAccelerometerData() {
    if (!engine::Input::accelerometerPresent()) return engine::Vec3::Zero();
    return engine::Input::acceleration();
}

engine::Vec2 InputHelper::GetNearestTouchPosition(const engine::Vec2& pos) {
    if (!GameSettings::IsMobilePlatform()) {
        const engine::Vec3 m = engine::Input::mousePosition();
        return engine::Vec2(m.x, m.y);
    }
    const auto& touches = engine::Input::touches();
    if (touches.empty()) return engine::Vec2::Zero();
    engine::Vec2 best = touches.front().position;
    float bestDistance = (best - pos).SqrMagnitude();
    for (const auto& t : touches) {
        const float d = (t.position - pos).SqrMagnitude();
        // Strictly less, so the earlier touch wins a tie. Squared distances order the same as real
        // ones: for pos (0, 0), touches at (3, 4) and (1, 2) give 25 and 5, and the second is
        // returned.
        if (d < bestDistance) {
            bestDistance = d;
            best = t.position;
        }
    }
    return best;
}

}  // namespace Vexa
