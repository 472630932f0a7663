// The whole path a game frame takes: components in a scene -> RenderModule's view -> this
// backend, with the same box-on-plane scene as the direct RenderView tests.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/Occluder.h"
#include "engine/render/components/RenderModule.h"
#include "engine/render/components/RenderSettings.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/mesh/Primitives.h"
#include "tests/engine/render_gl/GlTestScene.h"
#include "tests/engine/render_gl/LitSceneProbes.h"

namespace engine::test {
namespace {

// Joins a Runtime holding a RenderModule to the shared backend, so that a test builds GameObjects,
// calls Frame() and then checks the pixels or the backend's statistics. The backend, surface size
// and RenderSettings outlast a single test, which is why SetUp sets the sizes and TearDown undoes
// what could leak into the next one.
class GlRenderModule : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GlHarness::Get().backend)
            GTEST_SKIP() << "no OpenGL context: " << GlHarness::Get().reason;
        RenderSurface::SetSize(320, 180);
        module = static_cast<RenderModule*>(rt.AddModule(std::make_unique<RenderModule>()));
        module->SetBackend(GlHarness::Get().backend.get());
        GlHarness::Get().backend->SetOutputSize(320, 180);
    }
    void TearDown() override {
        // The pointer is still null when SetUp skipped, since gtest runs TearDown even then.
        // Detaching here comes before `rt` is destroyed, as members go after TearDown.
        if (module) module->SetBackend(nullptr);
        RenderSettings::Reset();
        RenderSurface::SetSize(1280, 720);
    }
    GameObject* AddMesh(const char* name, std::shared_ptr<Mesh> mesh, Color color, Vec3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto material = std::make_shared<Material>(std::string(name), "Standard");
        material->SetColor(color);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        return go;
    }
    // Drawing happens inside the runtime's frame, through the module, so the pixels must be read
    // after it.
    Image Frame() {
        rt.Frame(1.0f / 60.0f);
        Image img;
        GlHarness::Get().backend->ReadPixels(img.rgba, img.width, img.height);
        return img;
    }

    Runtime rt;
    RenderModule* module = nullptr;
};

// A wall marked as an occluder hides the box behind it from the frame, but only while the
// wall itself is drawn: switched off, it hides nothing.
TEST_F(GlRenderModule, AnOccluderHidesOnlyWhileItsRendererIsDrawn) {
    const Vec3 wallSize(8.0f, 6.0f, 0.5f);
    GameObject* wall = AddMesh("Wall", BuildBox(BoxOptions{wallSize}),
                               Color(0.6f, 0.6f, 0.6f, 1.0f), Vec3(0.0f, 2.0f, 10.0f));
    Occluder* occluder = wall->AddComponent<Occluder>();
    // The box is given in the wall's own space: a zero centre and the mesh's size make it coincide
    // with the drawn wall.
    occluder->centers = {Vec3::Zero()};
    occluder->sizes = {wallSize};
    // Seen from z = 0, the box's near face reaches 0.5 / 19.5, about 0.03, to each side of the
    // view axis and the wall's far face 4 / 10.25, about 0.39, so the box is fully covered.
    AddMesh("Box", BuildBox(BoxOptions{}), Color(0.9f, 0.2f, 0.2f, 1.0f), Vec3(0.0f, 2.0f, 20.0f));
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition(Vec3(0.0f, 2.0f, 0.0f));
    eye->transform()->LookAt(Vec3(0.0f, 2.0f, 10.0f));
    eye->AddComponent<Camera>();
    GlBackend& backend = *GlHarness::Get().backend;

    Frame();
    EXPECT_EQ(module->view().occluders.size(), 1u);
    EXPECT_EQ(backend.lastFrame().occludedRenderers, 1);
    // Only the renderer is switched off; the Occluder component stays, so the empty list below
    // comes from the renderer's state.
    wall->GetComponent<MeshRenderer>()->SetEnabled(false);
    Frame();
    EXPECT_TRUE(module->view().occluders.empty());
    EXPECT_EQ(backend.lastFrame().occludedRenderers, 0);
}

TEST_F(GlRenderModule, ComponentSceneIsLitShadowedAndFogged) {
    AddMesh("Ground", BuildPlane(PlaneOptions{Vec2(40.0f, 40.0f), 1, 1, 1.0f}),
            Color(0.8f, 0.8f, 0.8f, 1.0f), Vec3::Zero());
    AddMesh("Box", BuildBox(BoxOptions{}), Color(0.9f, 0.9f, 0.9f, 1.0f), Vec3(0, 0.5f, 0));
    GameObject* sun = GameObject::Create("Sun");
    // Going from the shadow probe (-1, 0, -0.5) back towards the sun meets the box's -X face at
    // (-0.5, 0.6, -0.3), so that ground is shadowed.
    sun->transform()->SetForward(Vec3(-1.0f, -1.2f, -0.4f));
    Light* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->shadows = LightShadows::Soft;
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition(Vec3(4.0f, 3.0f, -6.0f));
    eye->transform()->LookAt(Vec3(0.0f, 0.5f, 0.0f));
    Camera* camera = eye->AddComponent<Camera>();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 15.0f;
    // The far ground probe is roughly 24 m from the camera, about 30% into the fog range; the lit
    // ground probe, about 6 m away, lies before its start.
    RenderSettings::fogEndDistance = 45.0f;
    RenderSettings::fogColor = Color(0.62f, 0.66f, 0.72f, 1.0f);

    const Image img = Frame();
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(module->view().cameras.size(), 1u);
    // Probing through the component's own mapping also ties WorldToScreenPoint to the drawn frame:
    // if they disagreed, the probes would land on the wrong surfaces.
    const Probes p = Probe([&](Vec3 w) { return camera->WorldToScreenPoint(w); }, img);
    ExpectLitShadowedAndFogged(p, RenderSettings::fogColor);
}

}  // namespace
}  // namespace engine::test
