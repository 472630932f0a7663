// Renderers that keep still under one object are drawn as batches: fewer draws, the same
// picture, and a part that moves, dents, detaches or changes colour shows at once. Every check
// draws the same frame twice, with batching and without, and compares the two.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/RenderModule.h"
#include "engine/render/mesh/Primitives.h"
#include "tests/engine/render_gl/GlTestScene.h"

namespace engine::test {
namespace {

constexpr int kSteady = 40;  // frames: more than a renderer must keep still to join a batch

class GlBatches : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GlHarness::Get().backend)
            GTEST_SKIP() << "no OpenGL context: " << GlHarness::Get().reason;
        backend().SetDrawOptions(GlDrawOptions());
        RenderSurface::SetSize(320, 180);
        backend().SetOutputSize(320, 180);
        module = static_cast<RenderModule*>(rt.AddModule(std::make_unique<RenderModule>()));
        module->SetBackend(&backend());

        paint = std::make_shared<Material>("Paint", "Standard");
        paint->SetColor(Color(0.8f, 0.15f, 0.1f, 1.0f));
        trim = std::make_shared<Material>("Trim", "Standard");
        trim->SetColor(Color(0.15f, 0.15f, 0.18f, 1.0f));
        Add("Ground", nullptr, BuildPlane(PlaneOptions{Vec2(40.0f, 40.0f), 1, 1, 1.0f}),
            Vec3::Zero(), trim);
        // A "car" among others under one parent, as spawned cars are: a body and four
        // parts, each with its own copy of the paint (as renderers that were given their own
        // materials have), and one part in another material.
        cars = GameObject::Create("Cars");
        car = GameObject::Create("Car");
        car->transform()->SetParent(cars->transform(), false);
        const Vec3 at[5] = {Vec3(0, 0.5f, 0), Vec3(1.2f, 0.4f, 0), Vec3(-1.2f, 0.4f, 0),
                            Vec3(0, 0.4f, 1.4f), Vec3(0, 1.2f, 0)};
        for (int i = 0; i < 5; ++i) {
            std::shared_ptr<Material> own(paint->Clone().release());
            parts.push_back(Add("Part", car, BuildBox(BoxOptions{}), at[i], i == 4 ? trim : own));
        }
        dense = Add("Dome", car, BuildSphere(SphereOptions{0.6f, 48, 32}), Vec3(0, 0.6f, -1.4f),
                    std::shared_ptr<Material>(paint->Clone().release()));
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetForward(Vec3(-1.0f, -1.2f, -0.4f));
        Light* light = sun->AddComponent<Light>();
        light->type = LightType::Directional;
        light->shadows = LightShadows::Soft;
        eye = GameObject::Create("Camera");
        eye->transform()->SetPosition(Vec3(10.0f, 8.0f, -14.0f));
        eye->transform()->LookAt(Vec3(0.0f, 0.5f, 0.0f));
        eye->AddComponent<Camera>();
    }
    void TearDown() override {
        if (module) module->SetBackend(nullptr);
        if (GlHarness::Get().backend) backend().SetDrawOptions(GlDrawOptions());
        RenderSurface::SetSize(1280, 720);
    }
    static GlBackend& backend() { return *GlHarness::Get().backend; }

    GameObject* Add(const char* name, GameObject* parent, std::shared_ptr<Mesh> mesh, Vec3 at,
                    std::shared_ptr<Material> material) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(at);
        mesh->MarkDynamic();
        go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        return go;
    }
    Image Read() {
        Image img;
        backend().ReadPixels(img.rgba, img.width, img.height);
        return img;
    }
    // Runs a frame (batched), then draws the same view again with every renderer on its own.
    struct Pair {
        Image batched, plain;
        GlFrameStats batchedStats, plainStats;
    };
    Pair Frame() {
        Pair p;
        rt.Frame(1.0f / 60.0f);
        p.batched = Read();
        p.batchedStats = backend().lastFrame();
        GlDrawOptions off;
        off.batching = false;
        backend().SetDrawOptions(off);
        backend().Draw(module->view());
        p.plain = Read();
        p.plainStats = backend().lastFrame();
        backend().SetDrawOptions(GlDrawOptions());
        return p;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) rt.Frame(1.0f / 60.0f);
    }
    // The share of pixels that differ visibly between the two pictures.
    static float Differing(const Image& a, const Image& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (Distance(a.At(x, y), b.At(x, y)) > 8.0f / 255.0f) ++n;
        return float(n) / float(a.width * a.height);
    }
    static void ExpectSamePicture(const Pair& p) {
        ASSERT_EQ(p.batched.width, p.plain.width);
        EXPECT_LT(Differing(p.batched, p.plain), 0.001f);
    }
    Color ColorAt(const Image& img, Vec3 world) {
        const Vec3 s = eye->GetComponent<Camera>()->WorldToScreenPoint(world);
        return img.Mean(s.x, s.y, 1);
    }

    Runtime rt;
    RenderModule* module = nullptr;
    std::shared_ptr<Material> paint, trim;
    GameObject* cars = nullptr;
    GameObject* car = nullptr;
    GameObject* dense = nullptr;
    GameObject* eye = nullptr;
    std::vector<GameObject*> parts;
};

TEST_F(GlBatches, StillPartsDrawTogetherAndLookTheSame) {
    // Nothing is batched before the parts have kept still for a while.
    EXPECT_EQ(Frame().batchedStats.batches, 0);
    Run(kSteady);
    const Pair p = Frame();
    EXPECT_EQ(p.batchedStats.batches, 1);
    EXPECT_EQ(p.batchedStats.batchedRenderers, 6);
    // Paint copies share one draw, the trim part another: 2 surface draws instead of 6, and
    // fewer draws into the shadow map too.
    EXPECT_LE(p.batchedStats.drawCalls + 4, p.plainStats.drawCalls);
    EXPECT_LT(p.batchedStats.shadowDrawCalls, p.plainStats.shadowDrawCalls);
    ExpectSamePicture(p);
}

TEST_F(GlBatches, UnderALampThePartsKeepTheirOwnLamps) {
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform()->SetPosition(Vec3(1.5f, 2.0f, -1.0f));
    Light* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->range = 3.0f;
    light->intensity = 2.0f;
    Run(kSteady);
    Pair p = Frame();
    EXPECT_EQ(p.batchedStats.batches, 0);
    ExpectSamePicture(p);
    lamp->transform()->SetPosition(Vec3(30.0f, 2.0f, 0.0f));  // out of reach
    p = Frame();
    EXPECT_EQ(p.batchedStats.batches, 1);
}

TEST_F(GlBatches, AWholeObjectMovingKeepsItsBatch) {
    Run(kSteady);
    for (int i = 0; i < kSteady; ++i) {
        car->transform()->SetLocalPosition(Vec3(0.02f * float(i), 0.0f, 0.0f));
        rt.Frame(1.0f / 60.0f);
    }
    car->transform()->SetLocalPosition(Vec3(1.0f, 0.0f, 0.5f));
    const Pair p = Frame();
    EXPECT_EQ(p.batchedStats.batchedRenderers, 6);
    EXPECT_EQ(p.batchedStats.batchRebuilds, 0);
    ExpectSamePicture(p);
}

TEST_F(GlBatches, PartsThatMoveDetachOrChangeShowInTheSameFrame) {
    Run(kSteady);
    // Moves on its own (a door swinging open): out of the batch at once.
    parts[1]->transform()->SetLocalPosition(Vec3(2.2f, 0.4f, -0.5f));
    Pair p = Frame();
    EXPECT_EQ(p.batchedStats.batchedRenderers, 5);
    EXPECT_EQ(p.batchedStats.batchRebuilds, 1);
    ExpectSamePicture(p);
    EXPECT_GT(ColorAt(p.batched, Vec3(2.2f, 0.9f, -0.5f)).r, 0.3f);  // the paint, where it went

    // Falls off (taken out of the hierarchy, as a detached panel is).
    parts[2]->transform()->SetParent(nullptr, true);
    p = Frame();
    EXPECT_EQ(p.batchedStats.batchedRenderers, 4);
    ExpectSamePicture(p);

    // A copy of the paint changes colour: that part is drawn in its new colour.
    auto* r = parts[3]->GetComponent<MeshRenderer>();
    r->materials()[0]->SetColor(Color(0.1f, 0.2f, 0.9f, 1.0f));
    p = Frame();
    ExpectSamePicture(p);
    EXPECT_GT(ColorAt(p.batched, Vec3(0.0f, 0.9f, 1.4f)).b, 0.3f);

    // Turned off (glass that broke): gone from the picture.
    parts[4]->SetActive(false);
    p = Frame();
    ExpectSamePicture(p);
}

TEST_F(GlBatches, ADentShowsWithoutRebuildingTheBatch) {
    Run(kSteady);
    Mesh* mesh = dense->GetComponent<MeshFilter>()->sharedMesh().get();
    for (Vec3& v : mesh->EditVertices())
        if (v.y > 0.2f) v.y -= 0.3f;  // the top pushed in
    const Pair p = Frame();
    EXPECT_EQ(p.batchedStats.batchedRenderers, 6);
    EXPECT_EQ(p.batchedStats.batchRebuilds, 0);
    ExpectSamePicture(p);
}

TEST_F(GlBatches, BatchesTakeCoarserLevelsFurtherAway) {
    eye->transform()->SetPosition(Vec3(0.8f, 1.0f, -2.8f));
    eye->transform()->LookAt(Vec3(0.0f, 0.6f, -1.4f));
    Run(kSteady);
    // Close by, the parts go one by one, each at the detail its own distance needs.
    const Pair near = Frame();
    EXPECT_EQ(near.batchedStats.batches, 0);
    eye->transform()->SetPosition(Vec3(8.0f, 10.0f, -28.0f));
    Run(2);
    const Pair far = Frame();
    EXPECT_EQ(far.batchedStats.batches, 1);
    // The dome (3,000 triangles) needs far fewer from twenty times as far...
    EXPECT_LT(far.batchedStats.triangles * 2, near.batchedStats.triangles);
    // ...and the batch picks about what its members would on their own.
    EXPECT_LE(far.batchedStats.triangles, far.plainStats.triangles * 3 / 2)
        << near.batchedStats.triangles << " " << near.plainStats.triangles;
    ExpectSamePicture(far);
}

// Drawn part by part for the picture (close to the camera, under a lamp), the parts still go
// into the shadow map as one batch, and their shadow looks the same.
TEST_F(GlBatches, PartsDrawnOneByOneStillCastTogether) {
    struct Case {
        const char* name;
        Vec3 eyeAt, lampAt;
    };
    const Case cases[] = {
        {"near the camera", Vec3(2.5f, 2.0f, -3.5f), Vec3(30.0f, 2.0f, 0.0f)},
        {"under a lamp", Vec3(10.0f, 8.0f, -14.0f), Vec3(1.5f, 2.0f, -1.0f)},
    };
    GameObject* lamp = GameObject::Create("Lamp");
    Light* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->range = 3.0f;
    light->intensity = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lamp->transform()->SetPosition(c.lampAt);
        eye->transform()->SetPosition(c.eyeAt);
        eye->transform()->LookAt(Vec3(0.0f, 0.5f, 0.0f));
        Run(kSteady);
        const Pair p = Frame();
        EXPECT_EQ(p.batchedStats.batches, 0);
        // Six parts on their own against one batch in two materials.
        EXPECT_GE(p.plainStats.shadowDrawCalls, 6);
        EXPECT_LE(p.batchedStats.shadowDrawCalls, 2);
        ExpectSamePicture(p);
    }
}

}  // namespace
}  // namespace engine::test
