/*
 * Feeds JSON descriptions to BuildMesh and checks both the mesh that comes back and what was
 * logged on the way. A good description gives the named shape in silence, an unknown key gives the
 * shape and a warning, and a bad value gives a mesh named "Fallback" and an error. Log counts are
 * therefore half of each verdict, and the fixture's capture has to start empty for each test or be
 * cleared between cases.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/MeshFactory.h"
#include "mesh_checks.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Mutes the log echo while a test provokes errors on purpose. Restoring it in TearDown rather than
// at the end of each test means it also comes back after a failed ASSERT. GoogleTest makes a new
// fixture per test, so log starts fresh.
class MeshFactoryTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
    LogCapture log;
};

struct GoodCase {
    std::string json;
    // A negative component means that axis is not checked.
    Vec3 size;     // expected bounds size
    int vertices;  // expected vertex count, or -1 to skip
};

TEST_F(MeshFactoryTest, DescriptionsBuildTheirShapes) {
    // Vertex counts follow from separate grids per face: 4 subdivisions give 5 x 5 = 25 vertices
    // on each of 6 faces, and [1, 2, 3] gives 2, 3 and 4 vertices along the axes, so 2 * (12 + 8 +
    // 6) = 52. A single number stands for all three axes, and keys inside "params" work like keys
    // at the top level.
    const GoodCase cases[] = {
        {R"({"builder": "box", "size": [1, 2, 3], "subdivisions": 4})", {1, 2, 3}, 6 * 25},
        {R"({"builder": "box", "size": 2, "subdivisions": [1, 2, 3]})",
         {2, 2, 2},
         2 * (3 * 4 + 4 * 2 + 2 * 3)},
        {R"({"builder": "box", "params": {"size": [4, 1, 1]}})", {4, 1, 1}, 24},
        {R"({"builder": "plane", "size": [20, 10], "subdivisions": [4, 2]})", {20, 0, 10}, 15},
        {R"({"builder": "cylinder", "radius": 1, "height": 3, "segments": 16})", {2, 3, 2}, -1},
        {R"({"builder": "sphere", "radius": 2})", {4, 4, 4}, -1},
        {R"({"builder": "capsule", "radius": 0.5, "height": 3})", {1, 3, 1}, -1},
        {R"({"builder": "ramp", "length": 6, "width": 3, "height": 1.5})", {3, 1.5f, 6}, -1},
        {R"({"builder": "wheel", "radius": 0.4, "width": 0.3})", {-1, 0.8f, 0.8f}, -1},
        {R"({"builder": "road", "points": [[0, 0, 0], [0, 0, 30]], "width": 7})", {7, 0, 30}, 4},
        {R"({"builder": "car", "part": "hood", "lengthSegments": 40})", {-1, -1, -1}, -1},
    };
    for (const GoodCase& c : cases) {
        auto mesh = BuildMesh(json::parse(c.json));
        ASSERT_TRUE(mesh) << c.json;
        EXPECT_NE(mesh->name, "Fallback") << c.json;
        EXPECT_GT(mesh->triangleCount(), 0) << c.json;
        const Vec3 size = mesh->bounds().Size();
        for (int axis = 0; axis < 3; ++axis) {
            if (c.size[axis] >= 0.0f) {
                // The tolerance is absolute, in mesh units, and the same for small and large
                // shapes.
                EXPECT_NEAR(size[axis], c.size[axis], 0.02f) << c.json;
            }
        }
        if (c.vertices >= 0) {
            EXPECT_EQ(mesh->vertexCount(), c.vertices) << c.json;
        }
    }
    // Counted once over all the cases, so a stray warning about any accepted key fails the test
    // too.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(MeshFactoryTest, BadDescriptionsGiveTheFallbackAndSayWhy) {
    // Each description is paired with a word its error message must contain. All of them are valid
    // JSON, so the refusal comes from BuildMesh and not from the parser.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"builder": "teapot"})", "teapot"},
        {R"({"size": [1, 1, 1]})", "builder"},
        {R"([1, 2, 3])", "builder"},
        {R"({"builder": "box", "size": [1, -2, 3]})", "size"},
        {R"({"builder": "box", "size": [1, 2]})", "size"},
        {R"({"builder": "box", "size": "big"})", "size"},
        {R"({"builder": "box", "subdivisions": 2.5})", "subdivisions"},
        {R"({"builder": "sphere", "segments": 2})", "segments"},
        {R"({"builder": "cylinder", "capped": "yes"})", "capped"},
        {R"({"builder": "road", "points": [[0, 0, 0]]})", "points"},
        {R"({"builder": "road", "points": [[0, 0], [1, 1]]})", "points"},
        {R"({"builder": "car", "part": "spoiler"})", "spoiler"},
        {R"({"builder": "box", "params": 3})", "params"},
    };
    for (const auto& [text, fragment] : cases) {
        // Without clearing, an earlier error that mentions "size" would satisfy the later cases
        // that look for the same word.
        log.Clear();
        auto mesh = BuildMesh(json::parse(text));
        ASSERT_TRUE(mesh) << text;
        EXPECT_EQ(mesh->name, "Fallback") << text;
        // Callers get something they can draw even for a bad description: the fallback is neither
        // null nor empty.
        EXPECT_GT(mesh->triangleCount(), 0) << text;
        EXPECT_GE(log.Count(LogLevel::Error, fragment), 1) << text;
    }
}

TEST_F(MeshFactoryTest, UnknownParametersAreWarnedButBuilt) {
    auto mesh = BuildMesh(json::parse(R"({"builder": "box", "size": 2, "colour": "red"})"));
    EXPECT_NE(mesh->name, "Fallback");
    EXPECT_EQ(log.Count(LogLevel::Warning, "colour"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MeshFactoryTest, CarPartsAreOwnCopies) {
    const json d = json::parse(R"({"builder": "car", "part": "door_fl", "lengthSegments": 40})");
    auto a = BuildMesh(d);
    auto b = BuildMesh(d);
    // Compares the pointers: the same description built twice must give two mesh objects.
    ASSERT_NE(a, b);
    EXPECT_EQ(a->vertices().size(), b->vertices().size());
    // Denting one car's door must not show on another, so the vertex data has to be separate as
    // well as the object.
    a->EditVertices()[0] += Vec3(0, 1, 0);
    EXPECT_NE(a->vertices()[0], b->vertices()[0]);
}

TEST(MeshFactory, EveryBuilderNameIsListed) {
    const auto names = MeshBuilderNames();
    for (const char* n :
         {"box", "plane", "cylinder", "sphere", "capsule", "wedge", "ramp", "wheel", "road", "car"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

}  // namespace
}  // namespace engine
