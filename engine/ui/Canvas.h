#pragma once
// Root of a piece of UI. Its rect is the whole screen in canvas units; with
// ScaleWithScreenSize a canvas unit is one pixel of the reference resolution, the scale
// blending between matching the screen's width (0) and height (1). Canvases draw by sorting
// order (higher on top), each drawing its children in hierarchy order (later on top).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Vec2.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Behaviour {
    ENGINE_TYPE(Canvas, Behaviour)

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;   // 0 = width, 1 = height
    float constantScaleFactor = 1.0f;  // ConstantPixelSize
    int sortingOrder = 0;

    // Pixels per canvas unit for a screen of `screenSize` pixels.
    float ScaleFactorFor(Vec2 screenSize) const;

    // Enabled canvases with no canvas above them, in the order they were enabled.
    static const std::vector<Canvas*>& RootCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

private:
    void Unlist();
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")
