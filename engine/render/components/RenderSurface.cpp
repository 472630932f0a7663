/*
 * Keeps the render surface's size in two file-level integers, 1280 by 720 until SetSize(), which
 * raises anything below 1 to 1.
 */
#include <algorithm>

#include "engine/render/RenderView.h"

namespace engine {

namespace {
int gSurfaceWidth = 1280;
int gSurfaceHeight = 720;
}  // namespace

void RenderSurface::SetSize(int width, int height) {
    gSurfaceWidth = std::max(width, 1);
    gSurfaceHeight = std::max(height, 1);
}
int RenderSurface::width() {
    return gSurfaceWidth;
}
int RenderSurface::height() {
    return gSurfaceHeight;
}

}  // namespace engine
