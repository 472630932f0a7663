// What a single mesh draw takes from its material, its renderer and its mesh.
#include <gtest/gtest.h>

#include "engine/render/data/Shader.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/render/mesh/WheelMesh.h"
#include "tests/engine/render_gl/GlTestScene.h"

namespace engine::test {
namespace {

// An unlit 1 m box straight in front of the camera, filling the middle of the frame.
class GlSurface : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GlHarness::Get().backend)
            GTEST_SKIP() << "no OpenGL context: " << GlHarness::Get().reason;
        // The box's front face is at z = -0.5, so it is 2.5 m from the camera.
        s.SetCamera(Vec3(0.0f, 0.0f, -3.0f), Vec3::Zero());
        box = &s.AddMesh(BuildBox(BoxOptions{}));
    }
    Color Centre(const Image& img) const {
        return img.Mean(img.width / 2.0f, img.height / 2.0f, 2);
    }

    TestScene s;
    // Points to the mesh added to s in SetUp; stays null when the test is skipped.
    Mesh* box = nullptr;
};

// Both boxes share one material and only the left one has a block, so a colour that leaked into
// the material would turn the right box red too.
TEST_F(GlSurface, PropertyBlockColourOverridesTheSharedMaterial) {
    const Material& white = s.AddMaterial("White", Color::White(), "Unlit");
    MaterialPropertyBlock& block = s.AddBlock();
    block.SetColor(ShaderProperty::kColor, Color(1.0f, 0.0f, 0.0f, 1.0f));
    ViewRenderer& left = s.AddRenderer(*box, Mat4::Translate(Vec3(-0.8f, 0, 0)), {&white});
    s.AddRenderer(*box, Mat4::Translate(Vec3(0.8f, 0, 0)), {&white});
    left.propertyBlock = &block;
    const Image img = s.Render();
    // The points lie on the front faces at z = -0.5, not at the box centres, because perspective
    // would put a deeper point at another pixel.
    const Vec3 l = s.ToScreen(Vec3(-0.8f, 0, -0.5f)), r = s.ToScreen(Vec3(0.8f, 0, -0.5f));
    EXPECT_LT(Distance(img.Mean(l.x, l.y), Color::Red()), 0.02f);
    EXPECT_LT(Distance(img.Mean(r.x, r.y), Color::White()), 0.02f) << "material left untouched";
    EXPECT_EQ(white.color(), Color::White());
}

// Base colour and ambient are black and no light is added here, so the green can only come from
// emission.
TEST_F(GlSurface, EmissionGlowsWithoutAnyLight) {
    Material& lamp = s.AddMaterial("Lamp", Color::Black(), "Standard");
    lamp.SetEmissionColor(Color(0.0f, 0.8f, 0.0f, 1.0f));
    s.view.environment.ambientLight = Color::Black();
    s.AddRenderer(*box, Mat4::Identity(), {&lamp});
    EXPECT_LT(Distance(Centre(s.Render()), Color(0.0f, 0.8f, 0.0f)), 0.02f);

    // The lamps switch their glow through a block on the emission colour.
    MaterialPropertyBlock& off = s.AddBlock();
    // The material keeps its green emission; the block's black has to win over it.
    off.SetColor(ShaderProperty::kEmissionColor, Color::Black());
    s.view.renderers.front().propertyBlock = &off;
    EXPECT_LT(Luma(Centre(s.Render())), 0.02f);
}

// The white unlit material adds no tint or shading of its own, so the vertex colour arrives
// unchanged: white times blue is blue.
TEST_F(GlSurface, VertexColoursTintTheSurface) {
    std::vector<Color> colors(box->vertexCount(), Color(0.0f, 0.0f, 1.0f, 1.0f));
    box->SetColors(colors);
    const Material& white = s.AddMaterial("White", Color::White(), "Unlit");
    s.AddRenderer(*box, Mat4::Identity(), {&white});
    EXPECT_LT(Distance(Centre(s.Render()), Color::Blue()), 0.02f);
}

TEST_F(GlSurface, BackFacesAreCulledUnlessDoubleSided) {
    // From inside a closed box every face turns its back to the camera.
    Material& white = s.AddMaterial("White", Color::White(), "Unlit");
    // At 20 times its size the box has its walls 10 m from the origin, where the camera is moved
    // next.
    s.AddRenderer(*box, Mat4::Scale(Vec3(20.0f, 20.0f, 20.0f)), {&white});
    s.SetCamera(Vec3::Zero(), Vec3::Forward());
    EXPECT_LT(Distance(Centre(s.Render()), s.view.environment.skyColor), 0.02f);
    // Only this flag changes between the two frames, so it has to be read again at each render and
    // not just when the renderer is added.
    white.doubleSided = true;
    EXPECT_LT(Distance(Centre(s.Render()), Color::White()), 0.02f);
}

TEST_F(GlSurface, MeshIsUploadedOnceAndRefreshedWhenItChanges) {
    const Material& white = s.AddMaterial("White", Color::White(), "Unlit");
    s.AddRenderer(*box, Mat4::Identity(), {&white});
    GlBackend& backend = *GlHarness::Get().backend;
    // The backend and its counters are shared with other tests, so the checks compare against this
    // starting point and not against zero.
    const GlMeshCacheStats before = backend.meshStats();
    const Vec3 centre = s.ToScreen(Vec3(0, 0, -0.5f));
    EXPECT_LT(Distance(s.Render().Mean(centre.x, centre.y), Color::White()), 0.02f);
    // A second frame with the mesh unchanged must not upload anything, so the count below is still
    // one higher.
    s.Render();
    EXPECT_EQ(backend.meshStats().fullUploads, before.fullUploads + 1);
    EXPECT_EQ(backend.meshStats().vertexUpdates, before.vertexUpdates);

    // A dent moves every vertex 3 m up: same topology, so the vertex buffer is rewritten.
    for (Vec3& v : box->EditVertices()) v.y += 3.0f;
    const Image dented = s.Render();
    EXPECT_EQ(backend.meshStats().fullUploads, before.fullUploads + 1);
    EXPECT_EQ(backend.meshStats().vertexUpdates, before.vertexUpdates + 1);
    // The box now spans y = 2.5 to 3.5 instead of -0.5 to 0.5, which leaves sky at the old centre.
    EXPECT_LT(Distance(dented.Mean(centre.x, centre.y), s.view.environment.skyColor), 0.02f)
        << "the box left its old place";

    // New triangles: the buffers are rebuilt.
    auto tris = box->GetTriangles(0);
    // Half the list still has to hold whole triangles: a plain box of 12 goes from 36 indices to
    // 18, which is 6 triangles.
    tris.resize(tris.size() / 2);
    box->SetTriangles(tris, 0);
    s.Render();
    EXPECT_EQ(backend.meshStats().fullUploads, before.fullUploads + 2);
}

TEST_F(GlSurface, SubMeshesUseTheirOwnMaterialsAndMissingOnesAreSkipped) {
    auto wheel = BuildWheel(WheelOptions{});
    Mesh& mesh = s.AddMesh(wheel);
    const Material& red = s.AddMaterial("Red", Color::Red(), "Unlit");
    // Tyre red, rim and disc have no material: only the tyre is drawn.
    s.AddRenderer(mesh, Mat4::Rotate(Quat::Euler(0, 90, 0)) * Mat4::Scale(Vec3(4, 4, 4)), {&red});
    const Image img = s.Render();
    // The quarter turn points the axle at the camera. With the other submeshes skipped, the view
    // goes through the middle of the tyre to the sky.
    EXPECT_LT(Distance(Centre(img), s.view.environment.skyColor), 0.02f) << "hub not drawn";
    // 0.34 * 4 * 0.9 = 1.224 m above the hub: 90% of the scaled 1.36 m, so the probe stays inside
    // the outer edge.
    const Vec3 tread = s.ToScreen(Vec3(0.0f, 0.34f * 4.0f * 0.9f, 0.0f));
    EXPECT_LT(Distance(img.Mean(tread.x, tread.y, 1), Color::Red()), 0.05f);
}

// One layer of half-transparent red over blue gives 0.5 red and 0.5 blue. The glass box's back
// faces are culled; a second layer would raise red to 0.75.
TEST_F(GlSurface, TransparentSurfacesBlendOverWhatIsBehind) {
    const Material& back = s.AddMaterial("Back", Color::Blue(), "Unlit");
    Material& glass = s.AddMaterial("Glass", Color(1.0f, 0.0f, 0.0f, 0.5f), "Unlit");
    glass.renderMode = RenderMode::Transparent;
    // The glass is listed first on purpose: drawn in list order, it would blend with the sky and
    // not with the blue box.
    s.AddRenderer(*box, Mat4::Translate(Vec3(0, 0, 0.5f)), {&glass});  // drawn after anyway
    s.AddRenderer(*box, Mat4::Translate(Vec3(0, 0, 3.0f)) * Mat4::Scale(Vec3(4, 4, 1)), {&back});
    EXPECT_LT(Distance(Centre(s.Render()), Color(0.5f, 0.0f, 0.5f)), 0.03f);
}

// Point and spot lights (head and brake lamps) light only what they reach.
struct LocalLightCase {
    const char* name;
    LightType type;
    Vec3 position;
    // Need not have unit length, as the test normalises it.
    Vec3 direction;
    // For the spot case this is where the axis meets the ground: (-1, 2, -1) + (0, -2, 1) = (-1,
    // 0, 0).
    Vec3 litPoint;  // on the ground, where the lamp shines
};
// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const LocalLightCase& c, std::ostream* os) {
    *os << c.name;
}

// Does not share GlSurface's fixture: each case builds its own scene and checks for OpenGL itself.
class GlLocalLights : public ::testing::TestWithParam<LocalLightCase> {};

TEST_P(GlLocalLights, LightPoolsUnderTheLampOnly) {
    REQUIRE_GL();
    const LocalLightCase c = GetParam();
    TestScene s;
    Mesh& plane = s.AddMesh(BuildPlane(PlaneOptions{Vec2(20.0f, 20.0f), 8, 8, 1.0f}));
    const Material& ground = s.AddMaterial("Ground", Color::White());
    s.AddRenderer(plane, Mat4::Identity(), {&ground});
    s.view.environment.ambientLight = Color(0.05f, 0.05f, 0.05f, 1.0f);
    ViewLight& lamp = s.view.lights.emplace_back();
    lamp.type = c.type;
    lamp.position = c.position;
    lamp.direction = c.direction.Normalized();
    lamp.color = Color(1.0f, 0.2f, 0.1f, 1.0f);
    lamp.intensity = 3.0f;
    lamp.range = 5.0f;
    lamp.spotAngle = 50.0f;
    s.SetCamera(Vec3(0, 6, -6), Vec3(0, 0, 1));
    const Image img = s.Render();
    const Vec3 under = s.ToScreen(c.litPoint);
    // About 8.5 m from the point lamp and 9.4 m from the spot, both beyond the 5 m range.
    const Vec3 away = s.ToScreen(Vec3(5.0f, 0.0f, 6.0f));
    const Color lit = img.Mean(under.x, under.y, 2), dark = img.Mean(away.x, away.y, 2);
    EXPECT_GT(lit.r, dark.r + 0.3f);
    EXPECT_GT(lit.r, lit.g + 0.2f) << "the lamp's colour shows";
    // Ambient 0.05 on white ground gives about 0.05, so the limit leaves little room for stray
    // lamp light.
    EXPECT_LT(Luma(dark), 0.08f) << "out of range is ambient only";
}

// The last argument names each case after its lamp. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Lamps, GlLocalLights,
                         ::testing::Values(LocalLightCase{"Point", LightType::Point, Vec3(-1, 1, 0),
                                                          Vec3::Down(), Vec3(-1, 0, 0)},
                                           LocalLightCase{"Spot", LightType::Spot, Vec3(-1, 2, -1),
                                                          Vec3(0, -2, 1), Vec3(-1, 0, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlSpotLight, ConeLeavesTheGroundBehindTheLampDark) {
    REQUIRE_GL();
    TestScene s;
    Mesh& plane = s.AddMesh(BuildPlane(PlaneOptions{Vec2(20.0f, 20.0f), 8, 8, 1.0f}));
    const Material& ground = s.AddMaterial("Ground", Color::White());
    s.AddRenderer(plane, Mat4::Identity(), {&ground});
    // With no ambient, any brightness measured on the ground comes from the lamp.
    s.view.environment.ambientLight = Color::Black();
    ViewLight& lamp = s.view.lights.emplace_back();
    lamp.type = LightType::Spot;
    lamp.position = Vec3(0, 1, 0);
    lamp.direction = Vec3(0, -1, 2).Normalized();  // shines forward and down
    lamp.intensity = 3.0f;
    lamp.range = 8.0f;
    lamp.spotAngle = 40.0f;
    s.SetCamera(Vec3(0, 8, -1), Vec3(0, 0, 1));
    const Image img = s.Render();
    // The cone's axis meets the ground 2 m ahead; half a metre behind the lamp is outside it.
    const Vec3 ahead = s.ToScreen(Vec3(0, 0, 2.0f)), behind = s.ToScreen(Vec3(0, 0, -0.5f));
    EXPECT_GT(Luma(img.Mean(ahead.x, ahead.y)), 0.2f);
    // The point is about 1.1 m from the lamp, well within its 8 m range, so only the cone can keep
    // it dark. Seen from the lamp it lies at a right angle to the axis: (0, -1, 2) and (0, -1,
    // -0.5) have a dot product of 0.
    EXPECT_LT(Luma(img.Mean(behind.x, behind.y)), 0.02f);
}

}  // namespace
}  // namespace engine::test
