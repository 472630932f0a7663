#pragma once
// A sprite (or a plain colour when no sprite is named) over the element's rect. Filled images
// show only `fillAmount` of it: a horizontal or vertical bar, or a radial sweep (gauges,
// cooldown rings).
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    ENGINE_TYPE(Image, Graphic)

    std::string sprite;  // name the render layer resolves; empty draws the colour only
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: where the sweep starts, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    void Populate(UiDrawContext& ctx, const RectTransform& rt) override;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ImageType, "Simple", "Filled")
ENGINE_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial360")
