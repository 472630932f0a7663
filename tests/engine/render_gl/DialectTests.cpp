// The backend speaks OpenGL ES 3.0 (what a browser's WebGL2 is) as well as desktop GL 3.3 core.
// Mesa offers both kinds of context here, so the same frame is drawn in each dialect and the
// two images are compared: shadows, a pane of glass, a lamp, smoke, sparks, a trail, the post
// effect and UI text, with and without multisampling.
//
// CARSANDBOX_GL=es runs every other GL test (and offscreen runs of the game) in the ES dialect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/data/Particle.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/text/FontCollection.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "tests/engine/render_gl/GlTestScene.h"

namespace engine::test {
namespace {

// A context of one dialect with a backend of its own (which goes first, in its context).
struct DialectRig {
    explicit DialectRig(gl::Dialect dialect) {
        // Mesa makes ES 3.2 contexts when asked for 3.0, and lets through what 3.2 has; held to
        // 3.0 it checks what a browser's WebGL2 would (unless the variable is set already, or
        // a context was made in this process before).
        if (dialect == gl::Dialect::Es) setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        context = OffscreenContext::Create(dialect, &reason);
        if (context) backend = GlBackend::Create(GlBackend::Output::Offscreen, &reason);
    }
    ~DialectRig() {
        if (context && context->MakeCurrent()) backend.reset();
    }
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GlBackend> backend;
    std::string reason;
};

struct FrameDifference {
    float mean = 0.0f;        // mean of every pixel's largest channel difference, in 1/255
    int largest = 0;          // in 1/255
    float overTwo = 0.0f;     // share of pixels more than 2/255 apart
    float overTwenty = 0.0f;  // ... more than 20/255 apart
};

// With CARSANDBOX_GL_TEST_IMAGES set, the differences (times 16) are kept as `name`.png.
FrameDifference Compare(const Image& a, const Image& b, const std::string& name) {
    FrameDifference d;
    const size_t pixels = size_t(a.width) * size_t(a.height);
    std::vector<uint8_t> picture(pixels * 4, 255);
    double sum = 0.0;
    int overTwo = 0, overTwenty = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int k = 0; k < 3; ++k) {
            const int diff = std::abs(int(a.rgba[i * 4 + k]) - int(b.rgba[i * 4 + k]));
            worst = std::max(worst, diff);
            picture[i * 4 + k] = uint8_t(std::min(diff * 16, 255));
        }
        sum += worst;
        d.largest = std::max(d.largest, worst);
        overTwo += worst > 2;
        overTwenty += worst > 20;
    }
    d.mean = float(sum / double(pixels));
    d.overTwo = float(overTwo) / float(pixels);
    d.overTwenty = float(overTwenty) / float(pixels);
    if (const char* dir = std::getenv("CARSANDBOX_GL_TEST_IMAGES"))
        WritePng(std::string(dir) + "/" + name + ".png", a.width, a.height, picture);
    return d;
}

class GlDialects : public ::testing::Test {
protected:
    void TearDown() override {
        // The other tests draw with the shared context: current again once the rigs are gone.
        if (GlHarness::Get().context) GlHarness::Get().context->MakeCurrent();
    }

    // Everything the backend draws, in one frame of the classic box scene.
    void BuildScene() {
        s.BuildBoxOnPlane();
        s.SetCamera(Vec3(2.2f, 2.0f, -3.6f), Vec3(-0.2f, 0.3f, 0.0f));
        Mesh& pane = s.AddMesh(BuildBox(BoxOptions{Vec3(1.6f, 1.0f, 0.05f)}));
        Material& glass = s.AddMaterial("Glass", Color(0.1f, 0.3f, 1.0f, 0.5f));
        glass.renderMode = RenderMode::Transparent;
        s.AddRenderer(pane, Mat4::Translate(Vec3(0.9f, 0.6f, -1.4f)), {&glass});
        ViewLight& lamp = s.view.lights.emplace_back();
        lamp.type = LightType::Point;
        lamp.position = Vec3(-0.3f, 0.5f, -1.3f);
        lamp.color = Color(1.0f, 0.35f, 0.1f, 1.0f);
        lamp.intensity = 1.5f;
        lamp.range = 2.5f;

        for (int i = 0; i < 12; ++i)
            smoke.push_back(MakeParticle(Vec3(0.2f + 0.1f * i, 1.0f + 0.06f * i, 0.8f),
                                         Color(0.9f, 0.9f, 0.9f, 0.35f), 0.9f));
        ViewParticles& puff = s.view.particles.emplace_back();
        puff.particles = std::span<const Particle>(smoke);
        puff.simulationSpace = ParticleSimulationSpace::World;
        for (int i = 0; i < 30; ++i)
            sparks.push_back(MakeParticle(Vec3(0.6f + 0.03f * i, 1.2f, -0.7f - 0.02f * i),
                                          Color(1.0f, 0.7f, 0.2f, 1.0f), 0.12f));
        Material& glow = s.AddMaterial("Glow", Color::White(), "Particles");
        glow.renderMode = RenderMode::Additive;
        ViewParticles& hot = s.view.particles.emplace_back();
        hot.particles = std::span<const Particle>(sparks);
        hot.simulationSpace = ParticleSimulationSpace::World;
        hot.material = &glow;

        // A mirror in the top right corner, looking at a wide field below the scene far off to
        // one side: beyond the shadow map (which covers the main camera's view), so unshadowed
        // there. The field runs on into the map, sloping away from the sun: its depth at the
        // map's edge is less than out here, so reading the edge texels would shadow it.
        Mesh& field = s.AddMesh(BuildPlane(PlaneOptions{Vec2(200.0f, 200.0f), 1, 1, 1.0f}));
        const Material& grass = s.AddMaterial("Grass", Color(0.4f, 0.7f, 0.3f, 1.0f));
        s.AddRenderer(field, Mat4::Translate(Vec3(0.0f, -3.0f, 0.0f)), {&grass}).cameraMask = 2;
        CameraParams mirror;
        mirror.position = Vec3(22.0f, 1.0f, -46.0f);
        mirror.rotation = Quat::LookRotation(Vec3(0.0f, -4.0f, -10.0f));
        mirror.pixelRect = Rect(220.0f, 120.0f, 90.0f, 50.0f);
        s.view.cameras.push_back(MakeViewCamera(mirror));

        for (int i = 0; i <= 16; ++i)
            trail.push_back({Vec3(-2.0f + 0.25f * i, 0.05f, -2.0f + 0.05f * i), 0.1f * i});
        ViewTrail& t = s.view.trails.emplace_back();
        t.points = std::span<const TrailPoint>(trail);
        t.now = t.time = 1.6f;
        t.startWidth = t.endWidth = 0.3f;
        t.startColor = Color(0.1f, 0.1f, 0.1f, 0.9f);
        t.endColor = Color(0.1f, 0.1f, 0.1f, 0.0f);
    }

    // A panel with a label, laid out by the UI module.
    void BuildUi() {
        fonts->AddDefaultChain();
        ui = static_cast<UiModule*>(rt.AddModule(std::make_unique<UiModule>(fonts)));
        ui->processInput = false;
        ui->SetScreenSize({float(s.view.screenWidth), float(s.view.screenHeight)});
        Canvas* canvas = GameObject::Create("Hud")->AddComponent<Canvas>();
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
        GameObject* panel = GameObject::Create("Panel", canvas->transform());
        panel->AddComponent<RectTransform>()->SetAnchored({0, 0}, {10, 10}, {150, 40});
        panel->AddComponent<engine::Image>()->color = Color(0.1f, 0.1f, 0.15f, 0.7f);
        GameObject* label = GameObject::Create("Label", panel->transform());
        label->AddComponent<RectTransform>()->SetAnchored({0, 0}, {0, 0}, {150, 40});
        Text* text = label->AddComponent<Text>();
        text->text = "Lap 2/3 Скорость";
        text->fontSize = 18.0f;
        text->alignment = TextAnchor::MiddleCenter;
        rt.Frame(1.0f / 60.0f);
    }

    Image Draw(DialectRig& rig) {
        EXPECT_TRUE(rig.context->MakeCurrent());
        GlDrawOptions options = rig.backend->drawOptions();
        options.multisampleOnSoftware = true;
        rig.backend->SetDrawOptions(options);
        rig.backend->SetUiSource([this] { return &ui->drawList(); });
        return s.Render(*rig.backend);
    }

    Runtime rt;
    std::shared_ptr<FontCollection> fonts = std::make_shared<FontCollection>();
    UiModule* ui = nullptr;
    TestScene s;
    std::vector<Particle> smoke, sparks;
    std::vector<TrailPoint> trail;
};

TEST_F(GlDialects, AnEsFrameIsTheDesktopFrame) {
    LogCapture log;
    DialectRig es(gl::Dialect::Es);  // first: Mesa reads its version override once
    if (!es.context) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << es.reason;
    DialectRig desktop(gl::Dialect::Desktop);
    if (!desktop.context) GTEST_SKIP() << "no desktop GL context: " << desktop.reason;
    // With a context, every program must build.
    ASSERT_TRUE(desktop.backend) << desktop.reason;
    ASSERT_TRUE(es.backend) << es.reason;
    EXPECT_EQ(desktop.backend->dialect(), gl::Dialect::Desktop);
    EXPECT_EQ(es.backend->dialect(), gl::Dialect::Es);
    BuildScene();
    BuildUi();

    struct Case {
        int samples;
        float renderScale;
        float postWeight;
        LightShadows shadows;
        int qualityLevel;
    };
    // Single-sampled smoke is drawn beside the scene image (read back through a texture barrier
    // on desktop GL, copied out on ES); multisampled, in a target of its own.
    for (const Case k : {Case{1, 1.0f, 0.6f, LightShadows::Soft, 2},
                         Case{4, 0.75f, 0.0f, LightShadows::Hard, 0}}) {
        SCOPED_TRACE(testing::Message() << k.samples << " samples, scale " << k.renderScale);
        s.view.environment.antiAliasing = k.samples;
        s.view.environment.renderScale = k.renderScale;
        s.view.environment.postProcessWeight = k.postWeight;
        s.view.environment.qualityLevel = k.qualityLevel;
        s.view.lights.front().shadows = k.shadows;

        const Image a = Draw(desktop);
        const GlFrameStats desktopStats = desktop.backend->lastFrame();
        const Image b = Draw(es);
        const GlFrameStats esStats = es.backend->lastFrame();
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        EXPECT_EQ(esStats.samples, desktopStats.samples);
        EXPECT_TRUE(esStats.reducedResolutionParticles);
        EXPECT_EQ(esStats.particles, 2 * 42) << "in each camera";
        EXPECT_GT(esStats.uiTriangles, 10);

        // Not an empty match: the box's shadow darkens the ground, the glass tints what is
        // behind it blue, the lamp warms the box's shaded face.
        const auto at = [&](Vec3 p) {
            const Vec3 q = s.ToScreen(p);
            return b.Mean(q.x, q.y, 1);
        };
        const Color ground = at(Vec3(1.5f, 0.0f, 1.5f));
        EXPECT_LT(Luma(at(Vec3(-0.7f, 0.0f, -0.2f))), 0.7f * Luma(ground)) << "shadow";
        const Color tinted = at(Vec3(1.2f, 0.4f, -1.4f));
        EXPECT_GT(tinted.b, tinted.r + 0.05f) << "glass";
        const Color warm = at(Vec3(-0.3f, 0.5f, -0.5f));
        EXPECT_GT(warm.r, warm.b + 0.05f) << "lamp";
        EXPECT_GT(b.Mean(265.0f, 145.0f, 3).g, 0.4f) << "the field in the mirror is lit";

        const FrameDifference d =
            Compare(a, b, "GlDialects.difference_" + std::to_string(k.samples) + "_samples");
        std::printf(
            "[ dialects ] %d samples: mean %.3f/255, largest %d/255, %.3f %% over 2/255, "
            "%.3f %% over 20/255\n",
            k.samples, d.mean, d.largest, 100.0f * d.overTwo, 100.0f * d.overTwenty);
        EXPECT_LT(d.mean, 0.1f);
        EXPECT_LE(d.largest, 8);
        EXPECT_LT(d.overTwo, 0.001f);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "no GL error, no program that does not build";
}

TEST(GlDialectChoice, CarsandboxGlPicksTheOffscreenDialect) {
    // The shared test context is made in the dialect the variable names (ES when a whole test
    // run is switched over).
    if (GlHarness::Get().backend) {
        EXPECT_EQ(GlHarness::Get().backend->dialect(), OffscreenContext::DialectFromEnvironment());
    }

    const char* before = std::getenv("CARSANDBOX_GL");
    const std::string kept = before ? before : "";
    struct Case {
        const char* value;  // null: not set
        gl::Dialect dialect;
        int warnings;
    };
    for (const Case k : {Case{nullptr, gl::Dialect::Desktop, 0}, Case{"", gl::Dialect::Desktop, 0},
                         Case{"es", gl::Dialect::Es, 0}, Case{"desktop", gl::Dialect::Desktop, 0},
                         Case{"webgl", gl::Dialect::Desktop, 1}}) {
        SCOPED_TRACE(k.value ? k.value : "(not set)");
        if (k.value)
            setenv("CARSANDBOX_GL", k.value, 1);
        else
            unsetenv("CARSANDBOX_GL");
        LogCapture log;
        EXPECT_EQ(OffscreenContext::DialectFromEnvironment(), k.dialect);
        EXPECT_EQ(log.Count(LogLevel::Warning, "CARSANDBOX_GL"), k.warnings);
    }
    if (before)
        setenv("CARSANDBOX_GL", kept.c_str(), 1);
    else
        unsetenv("CARSANDBOX_GL");
}

}  // namespace
}  // namespace engine::test
