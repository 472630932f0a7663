// The offscreen host: the windowed game without a window. Runs at a fixed frame time up to
// the requested game time, draws that last frame with the GL backend on an EGL context of its
// own (Mesa's software rasteriser on a machine with no GPU) and writes it to a PNG.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Hosts.h"
#include "app/WindowHostRender.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/components/RenderModule.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/Screenshot.h"

namespace carsandbox {

#ifdef __EMSCRIPTEN__
// A page always has its canvas; there is no display-less GL context to render into.
int RunOffscreen(const HostOptions&) {
    std::fprintf(stderr, "carsandbox: --offscreen is not available in the browser build\n");
    return 2;
}
#else
int RunOffscreen(const HostOptions& o) {
    if (!PrepareRun(o)) return 2;
    std::string why;
    auto context = engine::OffscreenContext::Create(&why);
    if (!context) {
        std::fprintf(stderr, "carsandbox: cannot render offscreen: %s\n", why.c_str());
        return 2;
    }
    auto backend = engine::GlBackend::Create(engine::GlBackend::Output::Offscreen, &why);
    if (!backend) {
        std::fprintf(stderr, "carsandbox: cannot render offscreen: %s\n", why.c_str());
        return 2;
    }
    int code = 0;
    {
        engine::Runtime runtime;
        if (!InstallModules(runtime, o)) return 2;
        SetDrawableSize(&runtime, *backend, o.width, o.height);
        engine::RenderModule& render = AttachRenderer(runtime, backend.get());
        render.SetBackend(nullptr);
        if (!LoadStartScene(o)) return 2;

        // Only the frame that is kept needs drawing; the ones before it simulate the same
        // either way (visibility, particles and trails are worked out without a backend).
        const float dt = static_cast<float>(o.dt);
        const long frames = std::max(1L, static_cast<long>(std::llround(o.screenshotAt / o.dt)));
        for (long i = 0; i + 1 < frames; ++i) runtime.Frame(dt);
        render.SetBackend(backend.get());
        runtime.Frame(dt);
        render.SetBackend(nullptr);

        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!backend->ReadPixels(rgba, w, h) || !engine::WritePng(o.screenshotFile, w, h, rgba))
            code = 1;
        else
            engine::Log::Info("Wrote {} ({} x {}) at {:.3f} s", o.screenshotFile, w, h,
                              double(frames) * o.dt);

        runtime.SendApplicationQuit();  // also saves the stored settings
    }
    return code;
}
#endif

}  // namespace carsandbox
