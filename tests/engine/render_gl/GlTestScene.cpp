/*
 * Builds small render scenes, draws them offscreen through one backend per process and reads the
 * pixels back for tests to measure. A scene owns the meshes, materials and material lists, while
 * the view it hands to the backend only points at them, so the scene must outlive each draw.
 * Camera settings are edited in one struct and copied into the view just before drawing. World
 * points convert to the same bottom-up pixel coordinates that the image sampling takes.
 */
#include "tests/engine/render_gl/GlTestScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/render/mesh/Primitives.h"

namespace engine::test {

// The static local runs the setup once, on first use. Context and backend end up either both set
// or both null, with reason filled in by whichever step failed, so callers need to test only
// backend.
GlHarness& GlHarness::Get() {
    static GlHarness harness = [] {
        GlHarness h;
        h.context = OffscreenContext::Create(&h.reason);
        if (h.context) {
            h.backend = GlBackend::Create(GlBackend::Output::Offscreen, &h.reason);
            // Without a backend the context is of no use; dropping it keeps the pair consistent.
            if (!h.backend) h.context.reset();
        }
        return h;
    }();
    return harness;
}

SoftwareMultisampling::SoftwareMultisampling() {
    if (GlBackend* backend = GlHarness::Get().backend.get()) {
        // Options are read, changed and written back, so the other draw options keep their values.
        GlDrawOptions options = backend->drawOptions();
        options.multisampleOnSoftware = true;
        backend->SetDrawOptions(options);
    }
}

// Switches the flag to false instead of restoring an earlier value, so these scopes must not be
// nested: the inner one's end would turn it off for the outer.
SoftwareMultisampling::~SoftwareMultisampling() {
    if (GlBackend* backend = GlHarness::Get().backend.get()) {
        GlDrawOptions options = backend->drawOptions();
        options.multisampleOnSoftware = false;
        backend->SetDrawOptions(options);
    }
}

// Averages a square of (2r+1) by (2r+1) pixels around the rounded point; r = 0 reads one pixel.
// Samples beyond the border repeat the edge pixel and still count in n. The image must not be
// empty, since std::clamp needs its upper limit to be no less than 0.
Color Image::Mean(float fx, float fy, int r) const {
    const int cx = static_cast<int>(std::lround(fx)), cy = static_cast<int>(std::lround(fy));
    float sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
            const int px = std::clamp(x, 0, width - 1);
            // y counts up from the bottom: with a height of 180, y = 2 reads stored row 177.
            const int row = height - 1 - std::clamp(y, 0, height - 1);  // stored top row first
            const uint8_t* p = &rgba[(size_t(row) * size_t(width) + size_t(px)) * 4];
            for (int k = 0; k < 3; ++k) sum[k] += p[k] / 255.0f;
            ++n;
        }
    }
    return Color(sum[0] / n, sum[1] / n, sum[2] / n, 1.0f);
}

float Luma(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}
// Zero for any grey; (0.2, 0.5, 0.9) gives 0.7.
float Saturation(Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}
// The largest difference in a single channel, so a tolerance bounds red, green and blue
// separately. Alpha is ignored.
float Distance(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

TestScene::TestScene(int width, int height) {
    view.screenWidth = width;
    view.screenHeight = height;
    // Room up front keeps references returned by AddRenderer and AddDirectionalLight valid while
    // more are added; going past 256 renderers or 32 lights would move the elements.
    view.renderers.reserve(256);
    view.lights.reserve(32);
    camera.pixelRect = Rect(0.0f, 0.0f, float(width), float(height));
    // SyncCamera overwrites the first camera, so one has to exist before SetCamera is called
    // below.
    view.cameras.push_back(ViewCamera());
    view.environment.fog = false;
    view.environment.ambientLight = Color(0.25f, 0.25f, 0.25f, 1.0f);
    view.environment.skyColor = Color(0.2f, 0.3f, 0.6f, 1.0f);
    SetCamera(Vec3(0.0f, 1.0f, -5.0f), Vec3::Zero());
}

// Target must differ from position, or there is no direction to look along. The clip planes are
// reset on each call, so custom ones have to be set afterwards.
void TestScene::SetCamera(Vec3 position, Vec3 target, float fov) {
    camera.position = position;
    camera.rotation = Quat::LookRotation(target - position);
    camera.fieldOfView = fov;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 500.0f;
    SyncCamera();
}

ViewCamera MakeViewCamera(const CameraParams& camera) {
    ViewCamera c;
    c.view = CameraViewMatrix(camera.position, camera.rotation);
    c.projection = CameraProjectionMatrix(camera);
    c.viewProjection = c.projection * c.view;
    c.position = camera.position;
    c.rotation = camera.rotation;
    c.pixelRect = camera.pixelRect;
    c.fieldOfView = camera.fieldOfView;
    c.nearClipPlane = camera.nearClipPlane;
    c.farClipPlane = camera.farClipPlane;
    c.clearFlags = CameraClearFlags::Skybox;
    return c;
}

Particle MakeParticle(Vec3 position, Color color, float size) {
    Particle p;
    p.position = position;
    p.color = color;
    p.size = size;
    return p;
}

void TestScene::SyncCamera() {
    view.cameras.front() = MakeViewCamera(camera);
}

Mesh& TestScene::AddMesh(std::shared_ptr<Mesh> mesh) {
    meshes_.push_back(std::move(mesh));
    return *meshes_.back();
}

Material& TestScene::AddMaterial(const std::string& name, Color color, std::string shader) {
    Material& m = materials_.emplace_back(name, std::move(shader));
    m.SetColor(color);
    return m;
}

ViewRenderer& TestScene::AddRenderer(Mesh& mesh, const Mat4& localToWorld,
                                     std::vector<const Material*> materials) {
    // The renderer holds only a span, so the list is moved into the scene; a span over the
    // parameter would dangle on return.
    const auto& list = materialLists_.emplace_back(std::move(materials));
    ViewRenderer& r = view.renderers.emplace_back();
    r.mesh = &mesh;
    r.localToWorld = localToWorld;
    Bounds local = mesh.bounds();
    // Starts as a point at the transformed centre, which lies inside the result; starting at the
    // origin would stretch the box of a distant mesh.
    Bounds world(localToWorld.MultiplyPoint3x4(local.center), Vec3());
    // The bits of i pick the signs: i = 5 gives +x, -y, +z. All eight corners are needed because
    // rotation can make any of them the extreme. The bounds are not updated if localToWorld is
    // changed later.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = local.center + Vec3(i & 1 ? local.extents.x : -local.extents.x,
                                                i & 2 ? local.extents.y : -local.extents.y,
                                                i & 4 ? local.extents.z : -local.extents.z);
        world.Encapsulate(localToWorld.MultiplyPoint3x4(corner));
    }
    r.worldBounds = world;
    r.materials = std::span<const Material* const>(list.data(), list.size());
    r.cameraMask = 1;
    return r;
}

ViewLight& TestScene::AddDirectionalLight(Vec3 direction, float intensity, LightShadows shadows) {
    ViewLight& l = view.lights.emplace_back();
    l.type = LightType::Directional;
    l.direction = direction.Normalized();
    l.intensity = intensity;
    l.shadows = shadows;
    return l;
}

MaterialPropertyBlock& TestScene::AddBlock() {
    return blocks_.emplace_back();
}

void TestScene::BuildBoxOnPlane() {
    Mesh& plane = AddMesh(BuildPlane(PlaneOptions{Vec2(40.0f, 40.0f), 1, 1, 1.0f}));
    box = &AddMesh(BuildBox(BoxOptions{}));
    const Material& ground = AddMaterial("Ground", Color(0.8f, 0.8f, 0.8f, 1.0f));
    const Material& paint = AddMaterial("Paint", Color(0.9f, 0.9f, 0.9f, 1.0f));
    AddRenderer(plane, Mat4::Identity(), {&ground});
    boxRenderer = &AddRenderer(*box, Mat4::Translate(Vec3(0.0f, 0.5f, 0.0f)), {&paint});
    // The sun shines down towards -X and -Z: the box's +X and top faces are lit, its -Z face
    // is not, and its shadow falls on the ground towards the camera's left.
    AddDirectionalLight(Vec3(-1.0f, -1.2f, -0.4f), 1.0f, LightShadows::Soft);
    // Turns on the fog that the constructor left off. The camera set below is about 7.6 units from
    // its target, well short of the 15 where fog starts, so the box itself stays clear.
    view.environment.fog = true;
    view.environment.fogMode = FogMode::Linear;
    view.environment.fogStartDistance = 15.0f;
    view.environment.fogEndDistance = 45.0f;
    view.environment.fogColor = Color(0.62f, 0.66f, 0.72f, 1.0f);
    view.environment.shadowDistance = 40.0f;
    view.environment.shadowResolution = 1024;
    SetCamera(Vec3(4.0f, 3.0f, -6.0f), Vec3(0.0f, 0.5f, 0.0f));
}

// Dereferences the backend unchecked, so a test must skip first when the harness has none.
Image TestScene::Render() {
    return Render(*GlHarness::Get().backend);
}

Image TestScene::Render(GlBackend& backend) {
    // Picks up direct edits to camera. Only the camera is copied: a test that changes the frame
    // size must set both the view's screen size and camera.pixelRect.
    SyncCamera();
    backend.SetOutputSize(view.screenWidth, view.screenHeight);
    backend.Draw(view);
    Image image;
    backend.ReadPixels(image.rgba, image.width, image.height);
    // CARSANDBOX_GL_TEST_IMAGES=<folder> keeps every frame the tests look at, for eyeballing.
    if (const char* dir = std::getenv("CARSANDBOX_GL_TEST_IMAGES")) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            info ? std::string(info->test_suite_name()) + "." + info->name() : "frame";
        for (char& ch : name)
            if (ch == '/') ch = '_';
        // The counter keeps a scene's later renders from overwriting its earlier ones.
        WritePng(std::string(dir) + "/" + name + "_" + std::to_string(++renders_) + ".png",
                 image.width, image.height, image.rgba);
    }
    return image;
}

// Works from camera, not the view's copy, so it is right even before the next Render.
Vec3 TestScene::ToScreen(Vec3 world) const {
    return WorldToScreenPoint(camera, world);
}

}  // namespace engine::test
