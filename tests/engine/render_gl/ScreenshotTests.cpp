/*
 * Writes PNG files with WritePng and reads them back with stb_image, an independent decoder, to
 * check size, row order and colour channels. A second test feeds input that cannot be written and
 * counts the logged errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/gl/Screenshot.h"

namespace engine {
namespace {

TEST(Screenshot, PngKeepsEveryPixelTopRowFirst) {
    const int w = 7, h = 3;
    std::vector<uint8_t> rgba(w * h * 4);
    // 251 is prime, so the 84 bytes all differ and a swapped row or channel cannot go unnoticed.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 % 251);
    const auto path = std::filesystem::temp_directory_path() / "carsandbox_screenshot_test.png";
    ASSERT_TRUE(WritePng(path.string(), w, h, rgba));
    int rw = 0, rh = 0, channels = 0;
    // The 4 asks for RGBA output, while channels still reports what the file holds.
    stbi_uc* back = stbi_load(path.string().c_str(), &rw, &rh, &channels, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(channels, 3) << "alpha is dropped";
    for (int i = 0; i < w * h; ++i)
        for (int k = 0; k < 3; ++k) ASSERT_EQ(back[i * 4 + k], rgba[i * 4 + k]) << "pixel " << i;
    stbi_image_free(back);
    std::filesystem::remove(path);
}

TEST(Screenshot, BadInputIsLoggedNotWritten) {
    LogCapture log;
    // Ten bytes, where 4 x 4 RGBA needs 64.
    EXPECT_FALSE(WritePng("/tmp/never.png", 4, 4, std::vector<uint8_t>(10)));
    EXPECT_FALSE(WritePng("/no/such/folder/shot.png", 1, 1, std::vector<uint8_t>(4, 255)));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine
