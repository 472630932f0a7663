// A big mesh spread over a whole level (a town's buildings merged into one) is drawn only in
// the chunks the camera or the shadow map can see, and looks as it does drawn whole.
#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
}  // namespace engine::test
