// Textures from the content folder: material textures with v running up, UI sprites with v
// running down, and names that cannot be found.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/data/Shader.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/draw/UiDrawList.h"
#include "tests/engine/render_gl/GlTestScene.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// A content folder with textures/updown_<n>.png: red top half, blue bottom half.
class GlTextures : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GlHarness::Get().backend)
            GTEST_SKIP() << "no OpenGL context: " << GlHarness::Get().reason;
        previousRoot = Assets::ContentRoot();
        root = fs::temp_directory_path() / "carsandbox_gl_textures";
        fs::create_directories(root / "textures");
        // Each test its own name: the backend keeps what it loaded for the whole process.
        name = std::string("updown_") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const int w = 4, h = 4;
        std::vector<uint8_t> rgba(w * h * 4, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgba[(y * w + x) * 4];
                p[0] = y < h / 2 ? 255 : 0;  // rows stored top first
                p[1] = 0;
                p[2] = y < h / 2 ? 0 : 255;
            }
        ASSERT_TRUE(WritePng((root / "textures" / (name + ".png")).string(), w, h, rgba));
        Assets::SetContentRoot(root);
        s.SetCamera(Vec3(0, 0, -3), Vec3::Zero());
    }
    void TearDown() override {
        if (!previousRoot.empty()) Assets::SetContentRoot(previousRoot);
        if (GlHarness::Get().backend) GlHarness::Get().backend->SetUiSource(nullptr);
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // A 2 m square facing the camera, uv (0, 0) at its bottom-left corner.
    Mesh& Quad() {
        auto mesh = std::make_shared<Mesh>("Quad");
        mesh->SetVertices({Vec3(-1, -1, 0), Vec3(-1, 1, 0), Vec3(1, 1, 0), Vec3(1, -1, 0)});
        mesh->SetUV({Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)});
        mesh->SetAllTriangles({0, 1, 2, 0, 2, 3});  // clockwise seen from -Z
        return s.AddMesh(mesh);
    }

    TestScene s;
    fs::path root, previousRoot;
    std::string name;
};

TEST_F(GlTextures, MaterialTexturesHaveTheirTopRowAtTheTopOfTheUvSquare) {
    Material& m = s.AddMaterial("Textured", Color::White(), "Unlit");
    m.SetMainTexture(name);
    s.AddRenderer(Quad(), Mat4::Identity(), {&m});
    const Image img = s.Render();
    const Vec3 top = s.ToScreen(Vec3(0, 0.5f, 0)), bottom = s.ToScreen(Vec3(0, -0.5f, 0));
    EXPECT_LT(Distance(img.Mean(top.x, top.y), Color::Red()), 0.02f);
    EXPECT_LT(Distance(img.Mean(bottom.x, bottom.y), Color::Blue()), 0.02f);
}

TEST_F(GlTextures, PropertyBlockCanSwapTheTextureAndMissingOnesAreLoggedOnce) {
    Material& m = s.AddMaterial("Textured", Color(0.0f, 1.0f, 0.0f, 1.0f), "Unlit");
    m.SetMainTexture(name);
    ViewRenderer& r = s.AddRenderer(Quad(), Mat4::Identity(), {&m});
    MaterialPropertyBlock& block = s.AddBlock();
    block.SetTexture(Shader::PropertyToID(ShaderProperty::kMainTex), "no_such_texture_" + name);
    r.propertyBlock = &block;
    LogCapture log;
    const Image img = s.Render();
    s.Render();
    EXPECT_EQ(log.Count(LogLevel::Warning, "no_such_texture_"), 1);
    EXPECT_LT(Distance(img.Mean(img.width / 2.0f, img.height / 2.0f), Color::Green()), 0.02f)
        << "drawn untextured in the material's colour";
}

TEST_F(GlTextures, UiSpritesKeepTheirTopRowAtUvZero) {
    UiDrawList list;
    list.screenSize = Vec2(320, 180);
    list.sprites.push_back(name);
    // A quad with uv (0, 0) at its top-left corner, as the UI lays images out.
    list.vertices = {{Vec2(100, 40), Vec2(0, 1), Color::White()},
                     {Vec2(220, 40), Vec2(1, 1), Color::White()},
                     {Vec2(220, 140), Vec2(1, 0), Color::White()},
                     {Vec2(100, 140), Vec2(0, 0), Color::White()}};
    list.indices = {0, 1, 2, 0, 2, 3};
    UiDrawCommand cmd;
    cmd.texture = {UiTextureKind::Sprite, 0};
    cmd.indexCount = 6;
    list.commands.push_back(cmd);
    GlHarness::Get().backend->SetUiSource([&] { return &list; });
    const Image img = s.Render();
    EXPECT_LT(Distance(img.Mean(160, 120), Color::Red()), 0.02f);
    EXPECT_LT(Distance(img.Mean(160, 60), Color::Blue()), 0.02f);
}

}  // namespace
}  // namespace engine::test
