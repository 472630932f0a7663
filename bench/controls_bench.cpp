// What the phone's touch interface costs a frame at 2340 x 1080: its layout and draw-list
// update (BM_TouchUiUpdate, CPU) and drawing it over a simple level offscreen on whatever GL
// the machine has (BM_TouchUiDraw; on a build server Mesa's software rasteriser). Argument
// ui: 0 draws the level alone, 1 with the interface; the difference is the interface's cost,
// and uiPassMs is the UI pass alone (waited for and timed).
// The interface is the "TouchControls" tree of the phone's player template, built on its own
// (the buttons are not bound to a car, which changes nothing drawn).
#include <benchmark/benchmark.h>

#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/OffscreenGl.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSerializer.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderView.h"
#include "engine/render/data/CameraMath.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/draw/UiDrawList.h"
#include "game/services/PlatformDetector.h"

namespace {

using namespace engine;

constexpr int kWidth = 2340;
constexpr int kHeight = 1080;

struct TouchUi {
    Runtime rt;
    UiModule* ui = nullptr;

    TouchUi() {
        Log::SetEchoLevel(LogLevel::Error);
        Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
        PlatformDetector::Initialize();
        PlatformDetector::isMobileDevice = true;
        Screen::SetSize(kWidth, kHeight);
        ui = static_cast<UiModule*>(rt.AddModule(std::make_unique<UiModule>()));
        ui->SetScreenSize({float(kWidth), float(kHeight)});
        std::ifstream in(std::string(CARSANDBOX_CONTENT_DIR) +
                         "/templates/PlayerController_ForMobile.json");
        const nlohmann::json player = nlohmann::json::parse(in);
        for (const auto& child : player["children"])
            if (child.value("name", "") == "TouchControls")
                SceneSerializer::Build(child, nullptr, "TouchControls");
        for (int i = 0; i < 3; ++i) rt.Frame(1.0f / 60.0f);
    }
};

TouchUi& Ui() {
    static TouchUi ui;
    return ui;
}

void BM_TouchUiUpdate(benchmark::State& state) {
    TouchUi& t = Ui();
    for (auto _ : state) t.rt.Frame(1.0f / 60.0f);
    state.counters["uiTriangles"] = double(t.ui->drawList().TriangleCount());
    state.counters["uiDrawCalls"] = double(t.ui->drawList().commands.size());
}

using Gl = benchsupport::OffscreenGl;

// A ground plane and a box under a chase camera: a cheap level to lay the interface over.
struct Level {
    RenderView view;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::list<Material> materials;  // not movable
    std::vector<const Material*> ground, box;

    Level() {
        view.screenWidth = kWidth;
        view.screenHeight = kHeight;
        Material& g = materials.emplace_back("Ground", "Standard");
        g.SetColor(Color(0.3f, 0.45f, 0.3f, 1.0f));
        Material& b = materials.emplace_back("Box", "Standard");
        b.SetColor(Color(0.8f, 0.1f, 0.1f, 1.0f));
        ground = {&g};
        box = {&b};
        Add(BuildPlane(PlaneOptions{Vec2(400.0f, 400.0f), 4, 4, 40.0f}), Mat4::Identity(), ground);
        Add(BuildBox(BoxOptions{Vec3(1.8f, 1.4f, 4.4f)}), Mat4::Translate(Vec3(0.0f, 0.7f, 0.0f)),
            box);
        CameraParams cam;
        cam.position = Vec3(0.0f, 2.2f, -7.0f);
        cam.rotation = Quat::LookRotation(Vec3(0.0f, 0.8f, 6.0f) - cam.position);
        cam.pixelRect = Rect(0, 0, kWidth, kHeight);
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
    void Add(std::shared_ptr<Mesh> mesh, const Mat4& m, const std::vector<const Material*>& mats) {
        meshes.push_back(std::move(mesh));
        ViewRenderer& r = view.renderers.emplace_back();
        r.mesh = meshes.back().get();
        r.localToWorld = m;
        r.worldBounds = TransformBounds(m, r.mesh->bounds());
        r.materials = std::span<const Material* const>(mats.data(), mats.size());
    }
};

void BM_TouchUiDraw(benchmark::State& state) {
    Gl& gl = Gl::Get();
    if (!gl.backend) {
        state.SkipWithError(("no OpenGL context: " + gl.reason).c_str());
        return;
    }
    TouchUi& t = Ui();
    static Level level;
    const bool withUi = state.range(0) != 0;
    gl.backend->SetOutputSize(kWidth, kHeight);
    gl.backend->SetUiSource(
        [&t, withUi]() -> const UiDrawList* { return withUi ? &t.ui->drawList() : nullptr; });
    gl.backend->Draw(level.view);
    gl.backend->Finish();
    for (auto _ : state) {
        gl.backend->Draw(level.view);
        gl.backend->Finish();
    }
    // The UI pass alone, each pass waited for and timed.
    gl.backend->SetPassTiming(true);
    double uiMs = 0.0;
    constexpr int kTimed = 20;
    for (int i = 0; i < kTimed; ++i) {
        gl.backend->Draw(level.view);
        uiMs += gl.backend->passTimes().ui;
    }
    gl.backend->SetPassTiming(false);
    state.counters["uiPassMs"] = uiMs / kTimed;
    gl.backend->SetUiSource(nullptr);
    state.SetLabel(gl.context->rendererName());
}

BENCHMARK(BM_TouchUiUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TouchUiDraw)
    ->ArgName("ui")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
