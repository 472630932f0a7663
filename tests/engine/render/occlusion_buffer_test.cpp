// The occlusion buffer hides a box only when a marked occluder covers every cell of its
// screen rectangle nearer than it: never what peeks out by a fraction of a cell, never the
// occluder itself, nor anything in front or reaching behind the camera.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Mat4.h"
#include "engine/render/data/OcclusionBuffer.h"

namespace engine {
namespace {

// Camera at the origin looking down +Z, 90 degrees high, twice as wide as high: a point
// (x, y) at depth w lands on cell (128 + 64 x / w, 64 + 64 y / w).
Mat4 TestViewProjection() {
    return Mat4::Perspective(90.0f, 2.0f, 1.0f, 200.0f);
}

struct BoxCase {
    const char* name;
    Bounds box;
    bool hidden;
};

class OcclusionBufferCases : public ::testing::TestWithParam<BoxCase> {};

// A 10 m square wall whose front face is at depth 10; its left edge falls at cell x 95.3, so
// cell 95 holds a sliver of it that is not enough to hide anything.
constexpr Vec3 kWallCenter(0.0f, 0.0f, 10.5f);
constexpr Vec3 kWallSize(10.219f, 10.0f, 1.0f);

TEST_P(OcclusionBufferCases, HidesOnlyWhatIsWhollyBehindTheWall) {
    const BoxCase c = GetParam();
    OcclusionBuffer buffer;
    buffer.Begin(TestViewProjection(), Vec3::Zero(), 1.0f);
    EXPECT_TRUE(buffer.MaybeVisible(c.box)) << "nothing is hidden before any occluder";
    const Vec3 center = Vec3::Zero(), size = kWallSize;
    buffer.AddBoxes(Mat4::Translate(kWallCenter), &center, &size, 1);
    // About 64 x 64 cells, less the part-covered ones round the edge.
    EXPECT_GT(buffer.coveredCells(), 60 * 60);
    EXPECT_LT(buffer.coveredCells(), 66 * 66);
    EXPECT_EQ(buffer.MaybeVisible(c.box), !c.hidden) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, OcclusionBufferCases,
    ::testing::Values(
        BoxCase{"BehindTheMiddle", Bounds(Vec3(0.0f, 0.0f, 20.0f), Vec3(2.0f, 2.0f, 0.2f)), true},
        // Left edge at cell 95.1 on its front face: a fifth of a cell past the wall's.
        BoxCase{"PeekingPastTheLeftEdge",
                Bounds(Vec3(-9.2298f, 0.0f, 20.0f), Vec3(2.0f, 2.0f, 0.2f)), false},
        BoxCase{"InsideTheLeftEdge", Bounds(Vec3(-8.5f, 0.0f, 20.0f), Vec3(2.0f, 2.0f, 0.2f)),
                true},
        BoxCase{"TheWallItself", Bounds(kWallCenter, kWallSize), false},
        BoxCase{"InFrontOfTheWall", Bounds(Vec3(0.0f, 0.0f, 5.0f), Vec3(1.0f, 1.0f, 1.0f)), false},
        BoxCase{"ReachingBehindTheCamera", Bounds(Vec3(0.0f, 0.0f, 15.0f), Vec3(1.0f, 1.0f, 40.0f)),
                false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
