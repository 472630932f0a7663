/*
 * Checks an RGBA image, repacks it as RGB and hands it to stb_image_write, logging either kind of
 * failure.
 */
#include "engine/render/gl/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The products are formed in size_t because int could overflow on huge images. A longer buffer
    // is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        Log::Error("Screenshot {}: no image to write ({} x {})", path, width, height);
        return false;
    }
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) {
        rgb[i * 3 + 0] = rgba[i * 4 + 0];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        Log::Error("Screenshot {} could not be written", path);
        return false;
    }
    return true;
}

}  // namespace engine
