#pragma once
// Shared pieces of the GL backend tests: one offscreen context and backend for the whole test
// binary, a small scene written straight into a RenderView, and pixel probes.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/RenderView.h"
#include "engine/render/data/CameraMath.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/MaterialPropertyBlock.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/data/Particle.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/OffscreenContext.h"

namespace engine::test {

// The context and backend live until the process ends: EGL contexts are costly on software
// renderers and GL objects must not outlive their context.
struct GlHarness {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GlBackend> backend;
    std::string reason;
    static GlHarness& Get();
};

// While it lives, the backend multisamples even on a software rasteriser (where it leaves
// multisampling off by default), for tests of the multisampled path.
struct SoftwareMultisampling {
    SoftwareMultisampling();
    ~SoftwareMultisampling();
    SoftwareMultisampling(const SoftwareMultisampling&) = delete;
    SoftwareMultisampling& operator=(const SoftwareMultisampling&) = delete;
};

// An image read back from the backend: RGBA8, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Mean colour (0..1) of the (2r+1)^2 pixels around (x, y), x right and y up from the
    // bottom-left corner, clamped to the image.
    Color Mean(float x, float y, int r = 2) const;
    Color At(int x, int y) const { return Mean(float(x), float(y), 0); }
};

// What the backend is handed for a camera with these parameters (clearing to the sky).
ViewCamera MakeViewCamera(const CameraParams& camera);
// A particle of the given colour and size, at rest.
Particle MakeParticle(Vec3 position, Color color, float size);

float Luma(Color c);
float Saturation(Color c);         // max channel - min channel
float Distance(Color a, Color b);  // largest channel difference

// A scene built straight into a RenderView: meshes, materials and the spans the view points at
// are owned here so they outlive every draw.
class TestScene {
public:
    TestScene(int width = 320, int height = 180);

    RenderView view;
    CameraParams camera;

    void SetCamera(Vec3 position, Vec3 target, float fov = 60.0f);
    Mesh& AddMesh(std::shared_ptr<Mesh> mesh);
    Material& AddMaterial(const std::string& name, Color color, std::string shader = "Standard");
    ViewRenderer& AddRenderer(Mesh& mesh, const Mat4& localToWorld,
                              std::vector<const Material*> materials);
    ViewLight& AddDirectionalLight(Vec3 direction, float intensity = 1.0f,
                                   LightShadows shadows = LightShadows::Soft);
    MaterialPropertyBlock& AddBlock();

    // The classic check scene: a 1 m box standing on a 40 m plane, a shadowing sun from the
    // upper right-behind, linear fog, camera in front and to the right looking at the box.
    void BuildBoxOnPlane();
    Mesh* box = nullptr;
    ViewRenderer* boxRenderer = nullptr;

    // Draws the view with the shared backend (or `backend`, whose context must be current) and
    // reads the frame back.
    Image Render();
    Image Render(GlBackend& backend);
    // Window pixel (x right, y up) of a world point as the camera sees it.
    Vec3 ToScreen(Vec3 world) const;

private:
    void SyncCamera();
    std::list<std::shared_ptr<Mesh>> meshes_;
    std::list<Material> materials_;
    std::list<std::vector<const Material*>> materialLists_;
    std::list<MaterialPropertyBlock> blocks_;
    int renders_ = 0;
};

// Skips the test when this machine cannot make a GL context.
#define REQUIRE_GL()                                                                          \
    do {                                                                                      \
        if (!::engine::test::GlHarness::Get().backend)                                        \
            GTEST_SKIP() << "no OpenGL context: " << ::engine::test::GlHarness::Get().reason; \
    } while (0)

}  // namespace engine::test
