/*
 * Places the child marks along the needle's angle each frame and copies the hub's colour to them.
 * It runs in LateUpdate, so a rotation set during Update shows in the same frame.
 */
#include "game/presentation/HudNeedle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Vexa {

void HudNeedle::Reflect(engine::TypeBuilder<HudNeedle>& t) {
    t.Field("InnerRadius", &HudNeedle::InnerRadius).Field("OuterRadius", &HudNeedle::OuterRadius);
}

void HudNeedle::LateUpdate() {
    engine::Transform* self = transform();
    const float angle = self->localEulerAngles().z * engine::Mathf::Deg2Rad;
    // Up turned by the angle: 0 degrees gives (0, 1), and 90 degrees gives (-1, 0), to the left.
    const engine::Vec2 dir(-std::sin(angle), std::cos(angle));
    const engine::Graphic* hub = GetComponent<engine::Graphic>();
    const int n = self->childCount();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* mark = self->GetChild(i)->gameObject();
        // Five marks between radii 0 and 100 sit at 0, 25, 50, 75 and 100; a single mark sits at
        // InnerRadius.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        if (auto* rt = mark->GetComponent<engine::RectTransform>())
            rt->anchoredPosition = dir * (InnerRadius + (OuterRadius - InnerRadius) * t);
        if (auto* g = mark->GetComponent<engine::Graphic>(); g && hub) g->color = hub->color;
    }
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::HudNeedle)
