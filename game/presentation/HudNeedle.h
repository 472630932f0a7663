#pragma once
// HudNeedle: draws a gauge needle as a row of marks along the direction its object is turned
// to (its angle about the forward axis; 0 points up, positive turns anticlockwise), because
// the panel lays out unrotated rectangles. The marks are the object's children; they take
// the colour of the graphic on the needle's own object (the hub).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Vexa {

class HudNeedle : public engine::Behaviour {
    ENGINE_TYPE(HudNeedle, engine::Behaviour)

    float InnerRadius = 0.0f;  // canvas units from the pivot to the first mark
    float OuterRadius = 100.0f;

    void LateUpdate() override;
};

}  // namespace Vexa
