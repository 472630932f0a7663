/*
 * Keeps a shared list of enabled canvases and works out how much each scales its content for a
 * given screen size. Enabling adds a canvas to the list, while disabling or destroying takes it
 * out, so the raw pointers don't outlive their objects.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Listed() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("constantScaleFactor", &Canvas::constantScaleFactor)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactorFor(Vec2 screenSize) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    // Blend in log space so matching halfway between width and height treats a screen twice
    // as wide and half as tall as the reference as scale 1.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    // With a 1920x1080 reference, a 3840x1080 screen gives logs 1 and 0: match 0 scales by 2,
    // match 1 by 1, and 0.5 by about 1.41.
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// This is the live list, in order of enabling rather than sortingOrder; enabling or disabling a
// canvas while looping over it invalidates iterators.
const std::vector<Canvas*>& Canvas::RootCanvases() {
    return Listed();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    auto& list = Listed();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    Unlist();
}

Canvas::~Canvas() {
    Unlist();
}

void Canvas::Unlist() {
    // Does nothing when the canvas is absent, so destruction after OnDisable is harmless.
    std::erase(Listed(), this);
}

}  // namespace engine

ENGINE_REGISTER(engine::Canvas)
