#pragma once
// Stacks the active children top to bottom (rows of a scroll list), each stretched across
// the width inside the padding and keeping its own height. With fitHeight the element grows
// to hold them all, which is what a scroll list's content needs.
#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"

namespace engine {

class ListLayout final : public Behaviour, public LayoutController {
    ENGINE_TYPE(ListLayout, Behaviour)

    float spacing = 0.0f;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    bool fitHeight = true;

    void Arrange() override;
};

}  // namespace engine
