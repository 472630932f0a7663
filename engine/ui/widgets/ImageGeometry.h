#pragma once
// Triangles of a (possibly filled) image; uv (0,0) at the rect's top-left, (1,1) bottom-right.
#include "engine/math/Color.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/draw/UiDrawList.h"
#include "engine/ui/widgets/Image.h"

namespace engine {

void AddImageGeometry(UiDrawList& list, const UiRect& rect, ImageType type, FillMethod method,
                      float fillAmount, int fillOrigin, bool clockwise, Color color,
                      UiTexture texture);

}  // namespace engine
