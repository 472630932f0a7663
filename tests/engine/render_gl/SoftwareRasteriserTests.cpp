// Multisampling is left off on rasterisers that run on the CPU, unless asked for.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/gl/SoftwareRasteriser.h"
#include "tests/engine/render_gl/GlTestScene.h"

namespace engine::test {
namespace {

TEST(SoftwareRasteriser, KnownByItsRendererName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"Apple Software Renderer", true},
        {"Microsoft Basic Render Driver", true},
        // A GPU driver built with LLVM is still a GPU.
        {"AMD Radeon RX 6700 XT (navi22, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    // Streams the name on failure, as the line number is the same for each case.
    for (const Case& c : cases)
        EXPECT_EQ(IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

// Renders one scene three times with the level asking for 4 samples: by default, inside the opt-in
// scope, and after it.
TEST(SoftwareRasteriser, MultisamplesOnlyWhenAsked) {
    REQUIRE_GL();
    GlHarness& gl = GlHarness::Get();
    if (!IsSoftwareRasteriser(gl.context->rendererName()))
        GTEST_SKIP() << "a GPU multisamples as the level asks";
    // With a maximum below 2, the frames with and without the opt-in could not be told apart.
    if (gl.backend->maxSamples() < 2) GTEST_SKIP() << "no multisampling here";
    TestScene s;
    s.BuildBoxOnPlane();
    s.view.environment.antiAliasing = 4;
    s.Render();
    EXPECT_EQ(gl.backend->lastFrame().samples, 1);
    {
        // The opt-in lasts as long as this object. The inner braces end it before the third
        // render, which checks that the default is back.
        const SoftwareMultisampling multisampling;
        s.Render();
        // The request is capped by the driver: asking for 4 where the maximum is 2 gives 2.
        EXPECT_EQ(gl.backend->lastFrame().samples, std::min(4, gl.backend->maxSamples()));
    }
    s.Render();
    EXPECT_EQ(gl.backend->lastFrame().samples, 1);
}

}  // namespace
}  // namespace engine::test
