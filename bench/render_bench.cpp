// Frames per second of the GL backend drawing offscreen at 1280x720 on whatever GL this
// machine has (on a build server: Mesa's software rasteriser). The scene is a chase view of two
// cars built from the car kit (about 50 meshes), a road on a fogged plane, the sun with a soft
// shadow map, head and brake lamps, 2,000 smoke particles and two skid trails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/render/RenderView.h"
#include "engine/render/data/CameraMath.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/render/mesh/CarKit.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/render/mesh/RoadMesh.h"
#include "engine/render/mesh/WheelMesh.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kParticles = 2000;

class BenchScene {
public:
    RenderView view;
    Mesh* dentable = nullptr;

    BenchScene() {
        view.screenWidth = kWidth;
        view.screenHeight = kHeight;
        view.renderers.reserve(128);
        view.lights.reserve(16);
        ViewEnvironment& env = view.environment;
        env.fog = true;
        env.fogMode = FogMode::Linear;
        env.fogStartDistance = 30.0f;
        env.fogEndDistance = 250.0f;
        env.fogColor = Color(0.66f, 0.72f, 0.8f, 1.0f);
        env.ambientLight = Color(0.35f, 0.37f, 0.42f, 1.0f);
        env.shadowDistance = 80.0f;
        env.shadowResolution = 2048;

        Material& ground = AddMaterial("Ground", Color(0.35f, 0.45f, 0.3f, 1.0f));
        Material& asphalt = AddMaterial("Asphalt", Color(0.22f, 0.22f, 0.24f, 1.0f));
        Add(*AddMesh(BuildPlane(PlaneOptions{Vec2(600.0f, 600.0f), 4, 4, 60.0f})), Mat4::Identity(),
            {&ground});
        RoadOptions road;
        for (int i = 0; i < 48; ++i) {
            const float a = float(i) / 48.0f * 6.2831853f;
            road.path.push_back(Vec3(std::cos(a) * 120.0f - 120.0f, 0.02f, std::sin(a) * 80.0f));
        }
        road.closedLoop = true;
        road.width = 10.0f;
        Add(*AddMesh(BuildRoad(road)), Mat4::Identity(), {&asphalt});

        AddCar(Vec3(0.0f, 0.0f, 0.0f), Color(0.8f, 0.1f, 0.08f, 1.0f), true);
        AddCar(Vec3(-3.5f, 0.0f, 9.0f), Color(0.1f, 0.25f, 0.8f, 1.0f), false);

        ViewLight& sun = view.lights.emplace_back();
        sun.type = LightType::Directional;
        sun.direction = Vec3(-0.7f, -0.6f, 0.35f).Normalized();
        sun.color = Color(1.0f, 0.96f, 0.88f, 1.0f);
        sun.intensity = 1.1f;
        sun.shadows = LightShadows::Soft;

        // Smoke behind the cars, in four systems.
        particles_.resize(4);
        for (int s = 0; s < 4; ++s) {
            auto& list = particles_[s];
            for (int i = 0; i < kParticles / 4; ++i) {
                Particle p;
                const float t = float(i) / float(kParticles / 4);
                p.position = Vec3((s - 1.5f) * 0.8f + std::sin(i * 1.7f) * t * 1.5f,
                                  0.2f + t * 2.0f, -2.5f - t * 8.0f + std::cos(i * 2.3f) * 0.4f);
                p.color = Color(0.75f, 0.75f, 0.75f, 0.12f * (1.0f - t));
                p.size = 0.3f + t * 1.2f;
                p.rotation = float(i * 37 % 360);
                list.push_back(p);
            }
            ViewParticles& v = view.particles.emplace_back();
            v.particles = std::span<const Particle>(list);
            v.simulationSpace = ParticleSimulationSpace::World;
        }
        // Skid marks.
        trails_.resize(2);
        for (int k = 0; k < 2; ++k) {
            for (int i = 0; i < 60; ++i)
                trails_[k].push_back(
                    {Vec3(k ? 0.8f : -0.8f, 0.03f, -1.4f - i * 0.25f), 2.0f - i * 0.03f});
            ViewTrail& t = view.trails.emplace_back();
            t.points = std::span<const TrailPoint>(trails_[k]);
            t.now = 2.0f;
            t.time = 2.0f;
            t.startWidth = t.endWidth = 0.22f;
            t.startColor = Color(0.05f, 0.05f, 0.05f, 0.8f);
            t.endColor = Color(0.05f, 0.05f, 0.05f, 0.0f);
        }

        CameraParams cam;
        cam.position = Vec3(2.5f, 2.2f, -8.0f);
        cam.rotation = Quat::LookRotation(Vec3(-1.0f, 0.7f, 6.0f) - cam.position);
        cam.pixelRect = Rect(0, 0, kWidth, kHeight);
        cam.fieldOfView = 60.0f;
        ViewCamera& c = view.cameras.emplace_back();
        c.view = CameraViewMatrix(cam.position, cam.rotation);
        c.projection = CameraProjectionMatrix(cam);
        c.viewProjection = c.projection * c.view;
        c.position = cam.position;
        c.rotation = cam.rotation;
        c.pixelRect = cam.pixelRect;
        c.nearClipPlane = cam.nearClipPlane;
        c.farClipPlane = cam.farClipPlane;
        for (ViewRenderer& r : view.renderers) r.cameraMask = 1;
    }

    int meshCount() const { return static_cast<int>(view.renderers.size()); }

private:
    Material& AddMaterial(const std::string& name, Color color, std::string shader = "Standard") {
        Material& m = materials_.emplace_back(name, std::move(shader));
        m.SetColor(color);
        return m;
    }
    Mesh* AddMesh(std::shared_ptr<Mesh> mesh) {
        meshes_.push_back(std::move(mesh));
        return meshes_.back().get();
    }
    void Add(Mesh& mesh, const Mat4& m, std::vector<const Material*> materials) {
        const auto& list = materialLists_.emplace_back(std::move(materials));
        ViewRenderer& r = view.renderers.emplace_back();
        r.mesh = &mesh;
        r.localToWorld = m;
        const Bounds b = mesh.bounds();
        r.worldBounds = TransformBounds(m, b);
        r.materials = std::span<const Material* const>(list.data(), list.size());
    }
    void AddCar(Vec3 at, Color paintColor, bool lamps) {
        Material& paint = AddMaterial("Paint", paintColor);
        paint.SetFloat("_Glossiness", 0.8f);
        Material& interior = AddMaterial("Interior", Color(0.1f, 0.1f, 0.11f, 1.0f));
        Material& glass = AddMaterial("Glass", Color(0.3f, 0.35f, 0.4f, 0.35f), "Glass");
        glass.renderMode = RenderMode::Transparent;
        glass.doubleSided = true;
        Material& head = AddMaterial("HeadLamp", Color(0.9f, 0.9f, 0.85f, 1.0f));
        head.SetEmissionColor(Color(1.0f, 0.95f, 0.8f, 1.0f));
        Material& brake = AddMaterial("BrakeLamp", Color(0.5f, 0.0f, 0.0f, 1.0f));
        brake.SetEmissionColor(Color(0.9f, 0.05f, 0.02f, 1.0f));
        Material& rubber = AddMaterial("Rubber", Color(0.06f, 0.06f, 0.06f, 1.0f));
        Material& metal = AddMaterial("Metal", Color(0.7f, 0.7f, 0.72f, 1.0f));

        const CarKit kit = BuildCarKit(CarKitOptions{});
        const Mat4 car = Mat4::Translate(at);
        for (const CarPart* part : kit.parts()) {
            std::vector<const Material*> mats = {&paint, &interior};
            if (part->name.find("window") != std::string::npos || part->name == "windshield")
                mats = {&glass};
            else if (part->name.rfind("head_lamp", 0) == 0)
                mats = {&head};
            else if (part->name.rfind("brake_lamp", 0) == 0)
                mats = {&brake};
            Mesh* mesh = AddMesh(part->mesh);
            mesh->MarkDynamic();
            if (!dentable && part->name == "hood") dentable = mesh;
            Add(*mesh, car * Mat4::Translate(part->pivot), mats);
        }
        auto wheel = BuildWheel(WheelOptions{});
        for (int corner = 0; corner < 4; ++corner) {
            const bool left = corner == kFrontLeft || corner == kRearLeft;
            const Mat4 m = car * Mat4::Translate(kit.wheelCenters[corner]) *
                           Mat4::Rotate(Quat::Euler(0.0f, left ? 180.0f : 0.0f, 0.0f));
            Add(*AddMesh(wheel), m, {&rubber, &metal, &metal});
        }
        if (!lamps) return;
        for (float side : {-0.6f, 0.6f}) {
            ViewLight& h = view.lights.emplace_back();
            h.type = LightType::Spot;
            h.position = at + Vec3(side, 0.7f, 2.2f);
            h.direction = Vec3(0.0f, -0.15f, 1.0f).Normalized();
            h.intensity = 2.0f;
            h.range = 25.0f;
            h.spotAngle = 50.0f;
            ViewLight& b = view.lights.emplace_back();
            b.type = LightType::Point;
            b.position = at + Vec3(side, 0.8f, -2.3f);
            b.color = Color(1.0f, 0.1f, 0.05f, 1.0f);
            b.intensity = 1.5f;
            b.range = 3.0f;
        }
    }

    std::list<std::shared_ptr<Mesh>> meshes_;
    std::list<Material> materials_;
    std::list<std::vector<const Material*>> materialLists_;
    std::vector<std::vector<Particle>> particles_;
    std::vector<std::vector<TrailPoint>> trails_;
};

struct Gl {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GlBackend> backend;
    std::string reason;
    static Gl& Get() {
        static Gl gl = [] {
            Gl g;
            g.context = OffscreenContext::Create(&g.reason);
            if (g.context) g.backend = GlBackend::Create(GlBackend::Output::Offscreen, &g.reason);
            return g;
        }();
        return gl;
    }
};

// range(0): MSAA samples, range(1): render scale in percent, range(2): 1 = dent a body panel
// every frame (vertex re-upload).
void BM_RenderFrame(benchmark::State& state) {
    Gl& gl = Gl::Get();
    if (!gl.backend) {
        state.SkipWithError(("no OpenGL context: " + gl.reason).c_str());
        return;
    }
    BenchScene scene;
    scene.view.environment.antiAliasing = static_cast<int>(state.range(0));
    scene.view.environment.renderScale = static_cast<float>(state.range(1)) / 100.0f;
    const bool dent = state.range(2) != 0;
    gl.backend->SetOutputSize(kWidth, kHeight);
    gl.backend->Draw(scene.view);  // uploads, shadow map and targets out of the timing
    gl.backend->Finish();
    // CARSANDBOX_BENCH_SHOT=<file.png> saves the frame being timed, to see what is measured.
    if (const char* shot = std::getenv("CARSANDBOX_BENCH_SHOT")) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (gl.backend->ReadPixels(rgba, w, h)) WritePng(shot, w, h, rgba);
    }
    float phase = 0.0f;
    for (auto _ : state) {
        if (dent && scene.dentable) {
            phase += 0.1f;
            for (Vec3& v : scene.dentable->EditVertices()) v.y += 0.0005f * std::sin(phase + v.x);
        }
        gl.backend->Draw(scene.view);
        gl.backend->Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = scene.meshCount();
    state.counters["particles"] = gl.backend->lastFrame().particles;
    state.counters["drawCalls"] = gl.backend->lastFrame().drawCalls;
    state.counters["samples"] = gl.backend->lastFrame().samples;
    state.SetLabel(gl.context->rendererName());
}

// Where the time of the plain configuration goes: every pass waited for (glFinish) and timed;
// the counters are milliseconds per frame. The waits cost some overlap, so the passes add up
// to a little more than a BM_RenderFrame frame.
void BM_RenderPasses(benchmark::State& state) {
    Gl& gl = Gl::Get();
    if (!gl.backend) {
        state.SkipWithError(("no OpenGL context: " + gl.reason).c_str());
        return;
    }
    BenchScene scene;
    // SCRATCH experiment knobs
    ViewLight* sunp = nullptr;
    for (auto& l : scene.view.lights) if (l.type == LightType::Directional) sunp = &l;
    if (const char* e = std::getenv("X_SHADOW")) sunp->shadows = LightShadows(std::atoi(e));
    if (const char* e = std::getenv("X_FOG")) scene.view.environment.fog = std::atoi(e) != 0;
    if (const char* e = std::getenv("X_RES")) scene.view.environment.shadowResolution = std::atoi(e);
    if (std::getenv("X_NOLAMPS")) { ViewLight sun = *sunp; scene.view.lights.clear(); scene.view.lights.push_back(sun); }
    if (std::getenv("X_NOPART")) scene.view.particles.clear();
    if (const char* e = std::getenv("X_SCALE")) scene.view.environment.renderScale = std::atof(e);
    if (std::getenv("X_NOCARS")) scene.view.renderers.resize(2);
    if (std::getenv("X_NOGROUNDCAST")) scene.view.renderers[0].shadowCasting = ShadowCastingMode::Off;
    gl.backend->SetOutputSize(kWidth, kHeight);
    gl.backend->Draw(scene.view);
    gl.backend->SetPassTiming(true);
    GlPassTimes sum;
    for (auto _ : state) {
        gl.backend->Draw(scene.view);
        const GlPassTimes& t = gl.backend->passTimes();
        sum.shadow += t.shadow;
        sum.opaque += t.opaque;
        sum.transparent += t.transparent;
        sum.billboards += t.billboards;
        sum.post += t.post;
        sum.ui += t.ui;
    }
    gl.backend->SetPassTiming(false);
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["shadowMs"] = sum.shadow / n;
    state.counters["opaqueMs"] = sum.opaque / n;
    state.counters["transparentMs"] = sum.transparent / n;
    state.counters["particlesMs"] = sum.billboards / n;
    state.counters["postMs"] = sum.post / n;
    state.counters["uiMs"] = sum.ui / n;
    state.counters["tris"] = gl.backend->lastFrame().triangles;
}

BENCHMARK(BM_RenderPasses)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_RenderFrame)
    ->ArgNames({"msaa", "scale", "dent"})
    ->Args({0, 100, 0})
    ->Args({4, 100, 0})
    ->Args({4, 100, 1})
    ->Args({0, 50, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
