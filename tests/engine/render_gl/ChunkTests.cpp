// A big mesh spread over a whole level (a town's buildings merged into one) is drawn only in
// the chunks the camera or the shadow map can see, and looks as it does drawn whole; a merged
// mesh of many pieces leaves out, far away, the pieces too thin to show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh/Primitives.h"
#include "tests/engine/render_gl/GlTestScene.h"

namespace engine::test {
namespace {

// A 400 m square of 1 m boxes every 10 m, as one mesh of 19,200 triangles.
std::shared_ptr<Mesh> BoxField() {
    const auto box = BuildBox(BoxOptions{});
    std::vector<Vec3> vertices, normals;
    std::vector<uint32_t> triangles;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j) {
            const Vec3 at(-200.0f + 10.0f * float(i), 0.5f, -200.0f + 10.0f * float(j));
            const uint32_t base = static_cast<uint32_t>(vertices.size());
            for (const Vec3& v : box->vertices()) vertices.push_back(v + at);
            normals.insert(normals.end(), box->normals().begin(), box->normals().end());
            for (uint32_t t : box->triangles()) triangles.push_back(base + t);
        }
    auto mesh = std::make_shared<Mesh>("Box field");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetAllTriangles(std::move(triangles));
    return mesh;
}

TEST(GlChunkedMeshes, OnlyWhatIsInViewIsDrawnAndTheLookIsKept) {
    REQUIRE_GL();
    GlBackend& backend = *GlHarness::Get().backend;
    TestScene s;
    s.BuildBoxOnPlane();
    s.view.environment.fog = false;
    const Material& grey = s.AddMaterial("Grey", Color(0.6f, 0.6f, 0.65f, 1.0f));
    s.AddRenderer(s.AddMesh(BoxField()), Mat4::Identity(), {&grey});
    // From one corner into the field, seeing 120 m: most of it is out of view.
    s.SetCamera(Vec3(-195.0f, 6.0f, -195.0f), Vec3(-150.0f, 0.5f, -180.0f));
    s.camera.farClipPlane = 120.0f;

    GlDrawOptions options;
    backend.SetDrawOptions(options);
    const Image chunked = s.Render();
    const GlFrameStats on = backend.lastFrame();
    options.chunkedMeshes = false;
    backend.SetDrawOptions(options);
    const Image whole = s.Render();
    const GlFrameStats off = backend.lastFrame();
    backend.SetDrawOptions(GlDrawOptions());

    EXPECT_LT(on.triangles * 3, off.triangles)
        << on.drawCalls << " draws, " << on.shadowedRegions << " split, " << on.lightPasses;
    EXPECT_LT(on.shadowTriangles, off.shadowTriangles);
    int differing = 0;
    for (int y = 0; y < chunked.height; ++y)
        for (int x = 0; x < chunked.width; ++x)
            if (Distance(chunked.At(x, y), whole.At(x, y)) > 2.0f / 255.0f) ++differing;
    EXPECT_EQ(differing, 0);
    // Something of the field is in the picture.
    EXPECT_GT(on.triangles, 100);
}

// A merged mesh of many pieces (a row of posts with a few big blocks among them) leaves out
// the pieces too thin to show from where it is seen: under half a pixel across their middle
// edge (a post is as thin as it is wide, whatever its height; a board's thin faces belong to
// a wide piece).
struct PieceCase {
    const char* name;
    Vec3 postSize;
    float distance;   // from the camera to the row's front, metres
    bool postsDrawn;  // whether the posts' triangles are drawn
};

class GlPiecedMeshes : public ::testing::TestWithParam<PieceCase> {};

std::shared_ptr<Mesh> PostRow(Vec3 postSize) {
    std::vector<Vec3> vertices, normals;
    std::vector<uint32_t> triangles;
    auto add = [&](const Mesh& box, Vec3 at) {
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        for (const Vec3& v : box.vertices()) vertices.push_back(v + at);
        normals.insert(normals.end(), box.normals().begin(), box.normals().end());
        for (uint32_t t : box.triangles()) triangles.push_back(base + t);
    };
    const auto post = BuildBox(BoxOptions{postSize});
    const auto block = BuildBox(BoxOptions{Vec3(2.0f, 2.0f, 2.0f)});
    for (int i = 0; i < 40; ++i) add(*post, Vec3(-30.0f + 1.5f * float(i), 1.0f, 0.0f));
    for (int i = 0; i < 4; ++i) add(*block, Vec3(-24.0f + 16.0f * float(i), 1.0f, 3.0f));
    auto mesh = std::make_shared<Mesh>("Post row");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetAllTriangles(std::move(triangles));
    return mesh;
}

TEST_P(GlPiecedMeshes, PiecesTooThinToShowAreLeftOut) {
    REQUIRE_GL();
    const PieceCase c = GetParam();
    GlBackend& backend = *GlHarness::Get().backend;
    TestScene s;
    s.view.environment.fog = false;
    s.AddDirectionalLight(Vec3(0.3f, -1.0f, 0.5f), 1.0f, LightShadows::None);
    const Material& grey = s.AddMaterial("Grey", Color(0.9f, 0.9f, 0.9f, 1.0f));
    s.AddRenderer(s.AddMesh(PostRow(c.postSize)), Mat4::Identity(), {&grey});
    const float front = c.postSize.z * 0.5f;
    s.SetCamera(Vec3(0.0f, 1.0f, -front - c.distance), Vec3(0.0f, 1.0f, 0.0f));

    GlDrawOptions options;
    backend.SetDrawOptions(options);
    const Image pieced = s.Render();
    const GlFrameStats on = backend.lastFrame();
    options.simplifiedMeshes = false;
    backend.SetDrawOptions(options);
    const Image whole = s.Render();
    const GlFrameStats off = backend.lastFrame();
    backend.SetDrawOptions(GlDrawOptions());

    const int postTriangles = 40 * 12;
    EXPECT_EQ(off.triangles - on.triangles, c.postsDrawn ? 0 : postTriangles) << c.name;
    // The blocks are always there; what goes is at most a scatter of pixels.
    EXPECT_GE(on.triangles, 4 * 12) << c.name;
    int differing = 0;
    for (int y = 0; y < pieced.height; ++y)
        for (int x = 0; x < pieced.width; ++x)
            if (Distance(pieced.At(x, y), whole.At(x, y)) > 2.0f / 255.0f) ++differing;
    EXPECT_LE(differing, c.postsDrawn ? 0 : 80) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GlPiecedMeshes,
    ::testing::Values(PieceCase{"ThinPostsFarAway", Vec3(0.04f, 2.0f, 0.04f), 40.0f, false},
                      PieceCase{"ThinPostsClose", Vec3(0.04f, 2.0f, 0.04f), 3.0f, true},
                      PieceCase{"BoardsFarAway", Vec3(0.6f, 2.0f, 0.04f), 40.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
