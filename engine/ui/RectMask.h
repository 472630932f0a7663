#pragma once
// Clips everything below it to its rect, for drawing and for pointer hits (scroll lists).
#include "engine/core/Component.h"

namespace engine {

class RectMask final : public Behaviour {
    ENGINE_TYPE(RectMask, Behaviour)
};

}  // namespace engine
