// Frames per second of the GL backend drawing offscreen at 1280x720 on whatever GL this
// machine has (on a build server: Mesa's software rasteriser). The scene is a chase view of two
// cars built from the car kit (about 50 meshes), a road on a fogged plane, the sun with a soft
// shadow map, head and brake lamps, 2,000 particles (tyre smoke, dust and sparks) and two skid
// trails, with the shadow settings of a quality level.
//
// Arguments: msaa (samples, drawn even on a software rasteriser, where the game leaves
// multisampling off), scale (render scale, percent), dent (1 = a body panel's vertices
// change every frame), cloud (1 = the particles as one smoke cloud streaming past the camera
// instead of the effects), quality (QualitySettings level: 1 Medium, 2 High). Besides fps,
// cpuMsAllThreads is the CPU time of every thread per frame, the software rasteriser's too:
// the work a frame takes, which varies much less than the frame time when the machine is busy.
// BM_RenderPasses splits a High frame into its passes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameMeasures.h"
#include "bench/OffscreenGl.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/render/RenderView.h"
#include "engine/render/components/QualitySettings.h"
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

        AddEffects();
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

    // The lamps of the two driving cars at night-time strength: two headlight spots, two brake
    // lights and a reverse light each, and a skid trail behind every tyre.
    void AddLamps() {
        const Vec3 cars[2] = {Vec3(0.0f, 0.0f, 0.0f), Vec3(-3.5f, 0.0f, 9.0f)};
        for (const Vec3& at : cars) {
            for (float x : {-0.565f, 0.565f}) {
                ViewLight& head = view.lights.emplace_back();
                head.type = LightType::Spot;
                head.position = at + Vec3(x, 0.64f, 2.2f);
                head.direction = Vec3(0.0f, -0.14f, 1.0f).Normalized();
                head.color = Color(1.0f, 0.95f, 0.82f, 1.0f);
                head.intensity = 2.2f;
                head.range = 45.0f;
                head.spotAngle = 62.0f;
                ViewLight& brake = view.lights.emplace_back();
                brake.type = LightType::Point;
                brake.position = at + Vec3(x, 0.84f, -2.4f);
                brake.color = Color(1.0f, 0.12f, 0.08f, 1.0f);
                brake.intensity = 1.2f;
                brake.range = 3.5f;
            }
            ViewLight& reverse = view.lights.emplace_back();
            reverse.type = LightType::Point;
            reverse.position = at + Vec3(0.5f, 0.5f, -2.5f);
            reverse.range = 5.0f;
        }
        lampTrails_.resize(8);
        for (int k = 0; k < 8; ++k) {
            const Vec3 at =
                cars[k / 4] + Vec3((k % 2) ? 0.8f : -0.8f, 0.03f, (k % 4) < 2 ? 1.3f : -1.4f);
            for (int i = 0; i < 60; ++i)
                lampTrails_[k].push_back({at + Vec3(0.0f, 0.0f, -i * 0.25f), 2.0f - i * 0.03f});
            ViewTrail& t = view.trails.emplace_back();
            t.points = std::span<const TrailPoint>(lampTrails_[k]);
            t.now = 2.0f;
            t.time = 2.0f;
            t.startWidth = t.endWidth = 0.22f;
            t.startColor = Color(0.05f, 0.05f, 0.05f, 0.8f);
            t.endColor = Color(0.05f, 0.05f, 0.05f, 0.0f);
        }
        // The trail list grew: point the first trails at their points again.
        for (size_t k = 0; k < trails_.size(); ++k)
            view.trails[k].points = std::span<const TrailPoint>(trails_[k]);
    }

    // The shadow settings of a quality level (QualitySettings' defaults), as the render
    // module would pass them on; anti-aliasing and render scale are set by each benchmark.
    void ApplyQuality(int level) {
        QualitySettings::ResetToDefaults();
        QualitySettings::SetQualityLevel(level);
        ViewEnvironment& env = view.environment;
        env.qualityLevel = QualitySettings::GetQualityLevel();
        env.shadowDistance =
            QualitySettings::shadows == LightShadows::None ? 0.0f : QualitySettings::shadowDistance;
        env.shadowResolution = QualitySettings::shadowResolution;
        QualitySettings::ResetToDefaults();
    }

    // The worst case instead of the effects: the same 2,000 particles as one smoke cloud that
    // streams from behind the lead car past the camera (a chase camera driving through smoke).
    void UseSmokeCloud() {
        for (int s = 0; s < 4; ++s) {
            std::vector<Particle>& list = particles_[s];
            list.clear();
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
            view.particles[s].particles = std::span<const Particle>(list);
            view.particles[s].material = nullptr;
        }
    }

private:
    // What the game shows while the lead car drifts and scrapes: smoke from both rear tyres
    // (250 each), dust behind the second car (500) and sparks off the lead car's right side
    // (1,000), at the sizes those effects use (smoke 0.4 - 1.5 m, dust 0.3 - 1 m, sparks about
    // 0.1 m), their ages spread over a lifetime.
    void AddEffects() {
        uint32_t seed = 12345u;
        auto random = [&seed] {  // 0..1
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        Material& sparks = AddMaterial("Sparks", Color(1.0f, 0.62f, 0.25f, 1.0f), "Particles");
        sparks.renderMode = RenderMode::Additive;
        particles_.resize(4);
        const int counts[4] = {250, 250, 500, 1000};
        for (int s = 0; s < 4; ++s) {
            std::vector<Particle>& list = particles_[s];
            for (int i = 0; i < counts[s]; ++i) {
                const float t = float(i) / float(counts[s]);  // age
                const float side = random() * 2.0f - 1.0f;
                Particle p;
                p.rotation = random() * 360.0f;
                if (s < 2) {  // tyre smoke: drifts back, rises and spreads
                    const Vec3 wheel(s == 0 ? -0.78f : 0.78f, 0.2f, -1.3f);
                    p.position = wheel + Vec3(side * t * 1.4f, t * 1.4f + random() * 0.3f,
                                              -t * 5.0f - random() * 0.5f);
                    p.size = 0.4f + 1.1f * t;
                    p.color = Color(0.8f, 0.8f, 0.8f, 0.25f * (1.0f - t));
                } else if (s == 2) {  // dust behind the second car
                    p.position = Vec3(-3.5f + side * (0.9f + t), 0.1f + t * 0.6f * random(),
                                      7.7f - t * 4.0f - random() * 0.4f);
                    p.size = 0.3f + 0.7f * t;
                    p.color = Color(0.55f, 0.47f, 0.36f, 0.25f * (1.0f - t));
                } else {  // sparks: thrown back and out, falling
                    const float speed = 2.0f + random() * 3.0f;
                    p.position = Vec3(0.95f + t * speed * 0.3f, 0.15f + t * (1.0f - t) * 1.5f,
                                      -0.4f - t * speed * 0.8f);
                    p.size = 0.06f + random() * 0.08f;
                    p.color = Color(1.0f, 0.9f, 0.6f, 1.0f - t);
                }
                list.push_back(p);
            }
            ViewParticles& v = view.particles.emplace_back();
            v.particles = std::span<const Particle>(list);
            v.simulationSpace = ParticleSimulationSpace::World;
            v.localToWorld = Mat4::Translate(s == 2 ? Vec3(-3.5f, 0.0f, 7.0f) : Vec3(0, 0, -1.5f));
            if (s == 3) v.material = &sparks;
        }
    }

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
    std::vector<std::vector<TrailPoint>> lampTrails_;
};

using Gl = benchsupport::OffscreenGl;

// range(0): MSAA samples, range(1): render scale in percent, range(2): 1 = dent a body panel
// every frame (vertex re-upload), range(3): 1 = the smoke cloud, range(4): quality level,
// range(5): 1 = the cars' lamps and a skid trail behind every tyre.
void BM_RenderFrame(benchmark::State& state) {
    Gl& gl = Gl::Get();
    if (!gl.backend) {
        state.SkipWithError(("no OpenGL context: " + gl.reason).c_str());
        return;
    }
    BenchScene scene;
    scene.ApplyQuality(static_cast<int>(state.range(4)));
    scene.view.environment.antiAliasing = static_cast<int>(state.range(0));
    // The msaa argument is measured as given, on a software rasteriser too (where the backend
    // would otherwise leave multisampling off).
    GlDrawOptions options;
    options.multisampleOnSoftware = true;
    gl.backend->SetDrawOptions(options);
    scene.view.environment.renderScale = static_cast<float>(state.range(1)) / 100.0f;
    const bool dent = state.range(2) != 0;
    if (state.range(3) != 0) scene.UseSmokeCloud();
    if (state.range(5) != 0) scene.AddLamps();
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
    const double cpuBefore = benchsupport::ProcessCpuMs();
    for (auto _ : state) {
        if (dent && scene.dentable) {
            phase += 0.1f;
            for (Vec3& v : scene.dentable->EditVertices()) v.y += 0.0005f * std::sin(phase + v.x);
        }
        gl.backend->Draw(scene.view);
        gl.backend->Finish();
    }
    // CPU time of every thread (the software rasteriser's workers too) per frame: the work a
    // frame takes, less sensitive than the frame time to what else the machine is doing.
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cpuMsAllThreads"] = (benchsupport::ProcessCpuMs() - cpuBefore) / frames;
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = scene.meshCount();
    state.counters["particles"] = gl.backend->lastFrame().particles;
    state.counters["drawCalls"] = gl.backend->lastFrame().drawCalls;
    state.counters["triangles"] = gl.backend->lastFrame().triangles;
    state.counters["shadowTriangles"] = gl.backend->lastFrame().shadowTriangles;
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
    scene.ApplyQuality(2);
    gl.backend->SetOutputSize(kWidth, kHeight);
    gl.backend->Draw(scene.view);
    gl.backend->SetPassTiming(true);
    GlPassTimes sum;
    for (auto _ : state) {
        gl.backend->Draw(scene.view);
        benchsupport::AddPassTimes(sum, gl.backend->passTimes());
    }
    gl.backend->SetPassTiming(false);
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    benchsupport::ReportPassTimes(state, sum, n);
    state.counters["triangles"] = gl.backend->lastFrame().triangles;
}

BENCHMARK(BM_RenderPasses)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_RenderFrame)
    ->ArgNames({"msaa", "scale", "dent", "cloud", "quality", "lamps"})
    ->Args({0, 100, 0, 0, 2, 0})
    ->Args({0, 100, 0, 0, 2, 1})
    ->Args({0, 100, 0, 0, 1, 0})
    ->Args({2, 100, 0, 0, 1, 0})  // Medium with its own 2x MSAA
    ->Args({4, 100, 0, 0, 2, 0})
    ->Args({4, 100, 1, 0, 2, 0})
    ->Args({0, 50, 0, 0, 2, 0})
    ->Args({0, 100, 0, 1, 2, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
