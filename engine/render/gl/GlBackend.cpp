#include "engine/render/gl/GlBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/data/OcclusionBuffer.h"
#include "engine/render/gl/BillboardPass.h"
#include "engine/render/gl/DepthPass.h"
#include "engine/render/gl/GlCommon.h"
#include "engine/render/gl/GlTargets.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/LightSelection.h"
#include "engine/render/gl/PostPass.h"
#include "engine/render/gl/RendererBatches.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/ShadowFit.h"
#include "engine/render/gl/ShadowPass.h"
#include "engine/render/gl/SoftwareRasteriser.h"
#include "engine/render/gl/SurfacePass.h"
#include "engine/render/gl/UiPass.h"

namespace engine {
namespace {

// Blended particles are drawn at 1/kParticleReduction of the output's resolution on each axis:
// at a lower render scale a smaller share of the scene's (never less than all of it), so smoke
// keeps its look (a small puff at 1/8 of the output loses 40 % of its contrast to the blur).
constexpr int kParticleReduction = 4;

int ParticleReduction(float renderScale) {
    return std::clamp(static_cast<int>(std::lround(float(kParticleReduction) * renderScale)), 1,
                      kParticleReduction);
}

// Mesh copies not in any view for this many frames belong to destroyed meshes.
constexpr int kMeshEvictFrames = 3;
constexpr int kMaxLoggedErrorFrames = 5;

// Clip space [-1, 1] -> texture space [0, 1] on every axis.
Mat4 ClipToTexture() {
    Mat4 m = Mat4::Scale(Vec3(0.5f, 0.5f, 0.5f));
    m.m[12] = m.m[13] = m.m[14] = 0.5f;
    return m;
}

// A 1x1 depth texture that never shadows, bound when there is no shadow map so the shadow
// sampler always has a valid comparison texture.
unsigned MakeNeutralShadowTexture() {
    unsigned id = 0;
    const float far = 1.0f;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 &far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return id;
}

std::string RendererName() {
#ifdef __EMSCRIPTEN__
    // Browsers name every WebGL renderer alike; the real name (which says whether the page
    // is drawn in software) comes with an extension, where the browser offers it.
    constexpr GLenum kUnmaskedRenderer = 0x9246;
    if (emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(),
                                          "WEBGL_debug_renderer_info")) {
        if (const auto* name = reinterpret_cast<const char*>(glGetString(kUnmaskedRenderer)))
            return name;
    }
#endif
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

int ScaledEdge(float v, float scale) {
    return static_cast<int>(std::lround(v * scale));
}

// Which shadow filter a light gets: hard shadows one bilinear comparison (a one-texel soft
// edge), soft ones a 4x4-texel tent at High quality (level 2 and up), a 3x3 one below.
int ShadowFilter(LightShadows shadows, int qualityLevel) {
    if (shadows != LightShadows::Soft) return 1;
    return qualityLevel <= 1 ? 2 : 3;
}

// Lamps lit per pixel on one surface besides the main light, by quality level, as the
// default levels' pixel light counts have it (Low 1, Medium 2); from High up every lamp that
// reaches the surface (up to the shader's limit).
int LocalLightCap(int qualityLevel) {
    if (qualityLevel <= 0) return 1;
    return qualityLevel == 1 ? 2 : shaders::kMaxLocalLights;
}

// With pass timing on, waits for the GPU at each mark and adds the time since the previous
// mark to the given slot; otherwise does nothing.
class PassClock {
public:
    PassClock(bool on, GlPassTimes& times) : on_(on), times_(times) {
        times_ = GlPassTimes();
        if (on_) {
            glFinish();
            start_ = last_ = Clock::now();
        }
    }
    void Mark(float& slot) {
        if (!on_) return;
        glFinish();
        const Clock::time_point now = Clock::now();
        slot += std::chrono::duration<float, std::milli>(now - last_).count();
        times_.total = std::chrono::duration<float, std::milli>(now - start_).count();
        last_ = now;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool on_;
    GlPassTimes& times_;
    Clock::time_point start_, last_;
};

}  // namespace

struct GlBackend::Impl {
    Output output = Output::Window;
    gl::Dialect dialect = gl::Dialect::Desktop;
    int outputWidth = 0;
    int outputHeight = 0;
    int maxSamples = 1;
    int maxTextureSize = 2048;
    bool softwareRasteriser = false;
    bool loggedSoftwareMsaa = false;
    bool msaaFailed = false;
    int errorFrames = 0;

    SceneTarget scene;
    OutputTarget offscreen;
    ShadowTarget shadow;
    ParticleTarget particleTarget;
    unsigned neutralShadow = 0;

    SurfacePass surfaces;
    DepthPass depth;
    ShadowPass shadows;
    BillboardPass billboards;
    PostPass post;
    UiPass ui;
    GlMeshCache meshes;
    RendererBatches batches;
    OcclusionBuffer occlusion;
    RenderView batchedView;  // the frame's view with batches in place of their members
    RenderView shadowView;   // the same for the shadow map (batches near the camera too)
    GlTextureCache textures{GlTextureCache::Usage::Material};
    std::function<const UiDrawList*()> uiSource;

    GlFrameStats stats;
    GlPassTimes passTimes;
    bool passTiming = false;
    GlDrawOptions options;
    int frame = 0;
    int particleReduction = kParticleReduction;  // this frame's, see ParticleReduction
    bool drewFrame = false;
    unsigned drawnFramebuffer = 0;  // where the last frame is
    int drawnWidth = 0;             // size of the last frame drawn
    int drawnHeight = 0;

    ~Impl() {
        if (neutralShadow) glDeleteTextures(1, &neutralShadow);
    }

    void SetupShadows(const RenderView& view, CameraFrame& base);
    const RenderView& Batched(const RenderView& view);
    void DrawBillboards(const CameraFrame& frame, int x0, int y0, int x1, int y1);
    CameraFrame MakeCameraFrame(const RenderView& view, int index, const CameraFrame& base) const;
    void ClearCamera(const RenderView& view, const ViewCamera& camera) const;
    unsigned outputFramebuffer() const {
        return output == Output::Offscreen ? offscreen.framebuffer() : 0u;
    }
};

GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {}
GlBackend::~GlBackend() = default;

std::unique_ptr<GlBackend> GlBackend::Create(Output output, std::string* reason) {
    const gl::Dialect dialect = gl::CurrentDialect();
#ifndef __EMSCRIPTEN__
    // (The browser's context is WebGL2, which is ES 3.0, and nothing is to be asked of it.)
    const int version = epoxy_gl_version();
    const int needed = dialect == gl::Dialect::Es ? 30 : 33;
    if (version < needed) {
        if (reason)
            *reason = std::string(dialect == gl::Dialect::Es ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                      " is needed, the context offers " + std::to_string(version / 10) + "." +
                      std::to_string(version % 10);
        return nullptr;
    }
#endif
    std::unique_ptr<GlBackend> backend(new GlBackend());
    Impl& d = *backend->impl_;
    d.output = output;
    d.dialect = dialect;
    glGetIntegerv(GL_MAX_SAMPLES, &d.maxSamples);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &d.maxTextureSize);
    d.softwareRasteriser = IsSoftwareRasteriser(RendererName());
    d.maxSamples = std::max(d.maxSamples, 1);
    bool ok = d.surfaces.Init();
    ok = d.depth.Init() && ok;
    ok = d.billboards.Init() && ok;
    ok = d.post.Init() && ok;
    ok = d.ui.Init() && ok;
    if (!ok) {
        if (reason) *reason = "the backend's shader programs do not build (see the log)";
        return nullptr;
    }
    d.neutralShadow = MakeNeutralShadowTexture();
    glFrontFace(GL_CW);  // engine meshes wind their front faces clockwise
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    gl::CheckErrors("backend start-up");
    return backend;
}

void GlBackend::SetOutputSize(int width, int height) {
    impl_->outputWidth = std::max(width, 1);
    impl_->outputHeight = std::max(height, 1);
}
int GlBackend::outputWidth() const {
    return impl_->outputWidth;
}
int GlBackend::outputHeight() const {
    return impl_->outputHeight;
}
void GlBackend::SetUiSource(std::function<const UiDrawList*()> source) {
    impl_->uiSource = std::move(source);
}
void GlBackend::SetDrawOptions(const GlDrawOptions& options) {
    impl_->options = options;
    impl_->depth.SetChunks(options.chunkedMeshes);
}
const GlDrawOptions& GlBackend::drawOptions() const {
    return impl_->options;
}
void GlBackend::SetPassTiming(bool on) {
    impl_->passTiming = on;
}
const GlPassTimes& GlBackend::passTimes() const {
    return impl_->passTimes;
}
const GlFrameStats& GlBackend::lastFrame() const {
    return impl_->stats;
}
const GlMeshCacheStats& GlBackend::meshStats() const {
    return impl_->meshes.stats();
}
int GlBackend::maxSamples() const {
    return impl_->maxSamples;
}
int GlBackend::maxTextureSize() const {
    return impl_->maxTextureSize;
}
gl::Dialect GlBackend::dialect() const {
    return impl_->dialect;
}

const RenderView& GlBackend::Impl::Batched(const RenderView& view) {
    RenderView& b = batchedView;
    b.cameras = view.cameras;
    b.lights = view.lights;
    b.particles = view.particles;
    b.trails = view.trails;
    b.occluders = view.occluders;
    b.environment = view.environment;
    b.screenWidth = view.screenWidth;
    b.screenHeight = view.screenHeight;
    b.frameCount = view.frameCount;
    batches.Build(view, meshes, frame, b.renderers, &shadowView.renderers);
    shadowView.cameras = view.cameras;
    shadowView.lights = view.lights;
    shadowView.environment = view.environment;
    shadowView.screenWidth = view.screenWidth;
    shadowView.screenHeight = view.screenHeight;
    shadowView.frameCount = view.frameCount;
    stats.batches = batches.stats().batches;
    stats.batchedRenderers = batches.stats().batchedRenderers;
    stats.batchRebuilds = batches.stats().rebuilds;
    stats.batchVertexUpdates = batches.stats().vertexUpdates;
    return b;
}

void GlBackend::Impl::SetupShadows(const RenderView& view, CameraFrame& base) {
    base.shadowTexture = neutralShadow;
    base.shadowMode = 0;
    if (base.mainLight < 0 || view.cameras.empty()) return;
    const ViewLight& light = view.lights[base.mainLight];
    const ViewEnvironment& env = view.environment;
    if (light.shadows == LightShadows::None || !(env.shadowDistance > 0.0f)) return;
    const int resolution = std::clamp(env.shadowResolution, 256, std::min(maxTextureSize, 4096));
    if (!shadow.Ensure(resolution)) return;

    const std::vector<Bounds>& casters = shadows.CasterBounds(view);
    const ShadowFit fit = FitDirectionalShadow(view.cameras.front(), light.direction,
                                               env.shadowDistance, resolution, casters);
    shadows.Draw(view, fit.viewProjection, options.simplifiedMeshes ? fit.texelSize : 0.0f, shadow,
                 depth, meshes, frame, stats);
    base.shadowMode = ShadowFilter(light.shadows, env.qualityLevel);
    base.shadowMatrix = ClipToTexture() * fit.viewProjection;
    base.shadowTexture = shadow.texture();
    base.shadowStrength = Mathf::Clamp01(light.shadowStrength);
    base.shadowTexelUv = 1.0f / float(resolution);
    base.shadowNormalOffset = fit.texelSize * 1.5f;
    base.shadowDepthRange = fit.depthRange;
    base.shadowFadeEnd = fit.shadowDistance;
    base.shadowFadeStart = fit.shadowDistance * 0.85f;
    base.shadowCasters = casters;
}

// Trails at full resolution (built by BillboardPass::Prepare before). Additive particles (sparks:
// small and sharp, few layers) straight into the scene; blended ones (smoke and dust: soft, often
// many layers deep) at a quarter of the resolution in each direction, depth tested against the
// scene's depth at that size, then put over the scene, sparks included: smoke veils the sparks
// behind it, and those in front of it a little too. (Drawn after the smoke, the sparks would
// need a batch of work of their own at the end of the frame.)
//
// The reduced target takes the scene's depth by a scaled copy (one scene pixel of each k x k)
// rather than by drawing the view's meshes again, and is a framebuffer of its own: putting the
// particles over the scene then reads a texture the scene does not draw into, so nothing has
// to wait for the scene's pixels to be done (a software rasteriser works on the scene while
// the rest of the frame is handed to it).
void GlBackend::Impl::DrawBillboards(const CameraFrame& frame, int x0, int y0, int x1, int y1) {
    billboards.DrawTrails(frame, textures, stats);
    if (!billboards.hasParticles()) return;
    const int k = particleReduction;
    const bool reduced =
        options.reducedResolutionParticles && billboards.hasParticles(ParticleKind::Blended) &&
        particleTarget.Ensure((scene.width() + k - 1) / k, (scene.height() + k - 1) / k);
    scene.BindForDrawing();  // making the reduced target may have bound another
    if (!reduced) {
        billboards.DrawParticles(frame, textures, stats, ParticleKind::All, false);
        return;
    }
    billboards.DrawParticles(frame, textures, stats, ParticleKind::Additive, false);
    // Only the part of the view the blended particles cover is cleared and put back, in whole
    // reduced pixels.
    const int* r = billboards.particleRect();
    if (r[2] > 0 && r[3] > 0) {
        stats.reducedResolutionParticles = true;
        const int rx0 = r[0] / k, ry0 = r[1] / k, rx1 = (r[0] + r[2] + k - 1) / k,
                  ry1 = (r[1] + r[3] + k - 1) / k;
        const int fx1 = std::min(rx1 * k, scene.width()), fy1 = std::min(ry1 * k, scene.height());
        // A pixel more is cleared all round: filtering at the edge of the composited part
        // reads it.
        const int cx0 = std::max(rx0 - 1, 0), cy0 = std::max(ry0 - 1, 0);
        const int cx1 = std::min(rx1 + 1, particleTarget.width());
        const int cy1 = std::min(ry1 + 1, particleTarget.height());
        // The whole view maps onto the reduced buffer; only the particles' part is touched.
        const int vx = x0 / k, vy = y0 / k, vw = (x1 + k - 1) / k - vx, vh = (y1 + k - 1) / k - vy;
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        PostPass::TextureArea buffer;
        buffer.texture = particleTarget.texture();
        buffer.textureWidth = buffer.width = particleTarget.width();
        buffer.textureHeight = buffer.height = particleTarget.height();
        // The scene's depth under the particles, single-sampled, in scene pixels.
        glScissor(rx0 * k, ry0 * k, fx1 - rx0 * k, fy1 - ry0 * k);
        const unsigned sceneDepth = scene.ResolveDepth();
        glBindFramebuffer(GL_FRAMEBUFFER, particleTarget.framebuffer());
        glViewport(vx, vy, vw, vh);
        glScissor(cx0, cy0, cx1 - cx0, cy1 - cy0);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(rx0, ry0, rx1 - rx0, ry1 - ry0);
        particleTarget.CopyDepthFrom(sceneDepth, k);
        billboards.DrawParticles(frame, textures, stats, ParticleKind::Blended, true);
        scene.BindForDrawing();
        glViewport(x0, y0, x1 - x0, y1 - y0);
        glScissor(rx0 * k, ry0 * k, fx1 - rx0 * k, fy1 - ry0 * k);
        post.CompositeParticles(buffer, buffer.width * k, buffer.height * k);
        glScissor(x0, y0, x1 - x0, y1 - y0);
    }
}

CameraFrame GlBackend::Impl::MakeCameraFrame(const RenderView& view, int index,
                                             const CameraFrame& base) const {
    const ViewCamera& c = view.cameras[index];
    CameraFrame f = base;
    f.camera = &c;
    f.cameraIndex = index;
    f.viewMatrix = c.view;
    f.viewProjection = c.viewProjection;
    f.position = c.position;
    f.right = c.rotation * Vec3::Right();
    f.up = c.rotation * Vec3::Up();
    f.forward = c.rotation * Vec3::Forward();
    f.orthographic = c.orthographic;
    return f;
}

void GlBackend::Impl::ClearCamera(const RenderView& view, const ViewCamera& camera) const {
    const ViewEnvironment& env = view.environment;
    Color clear;
    GLbitfield bits = 0;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // The sky is the fog colour when there is fog, so distant ground fades into it.
            clear = env.fog ? env.fogColor : env.skyColor;
            bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::SolidColor:
            clear = camera.backgroundColor;
            bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Depth:
            bits = GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    if (!bits) return;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(bits);
}

void GlBackend::Draw(const RenderView& sourceView) {
    Impl& d = *impl_;
    ++d.frame;
    d.stats = GlFrameStats();
    for (const ViewRenderer& r : sourceView.renderers) d.meshes.Touch(*r.mesh, d.frame);
    const RenderView& view = d.options.batching ? d.Batched(sourceView) : sourceView;
    const ViewEnvironment& env = view.environment;

    int outW = d.outputWidth, outH = d.outputHeight;
    if (outW <= 0 || outH <= 0) {
        outW = view.screenWidth > 0 ? view.screenWidth : 1280;
        outH = view.screenHeight > 0 ? view.screenHeight : 720;
    }
    if (d.output == Output::Offscreen && !d.offscreen.Ensure(outW, outH)) return;
    const int screenW = view.screenWidth > 0 ? view.screenWidth : outW;
    const int screenH = view.screenHeight > 0 ? view.screenHeight : outH;

    float scale = env.renderScale;
    if (!(scale > 0.0f)) scale = 1.0f;
    scale = std::clamp(scale, 0.1f, 2.0f);
    const int sceneW = std::clamp(ScaledEdge(float(outW), scale), 1, d.maxTextureSize);
    const int sceneH = std::clamp(ScaledEdge(float(outH), scale), 1, d.maxTextureSize);
    int samples =
        env.antiAliasing > 1 && !d.msaaFailed ? std::min(env.antiAliasing, d.maxSamples) : 1;
    if (samples > 1 && d.softwareRasteriser && !d.options.multisampleOnSoftware) {
        if (!d.loggedSoftwareMsaa)
            Log::Info(
                "Multisampling ({} samples) is left off on the software rasteriser '{}', "
                "where it would cost more than the rest of the frame",
                samples, RendererName());
        d.loggedSoftwareMsaa = true;
        samples = 1;
    }
    d.particleReduction = ParticleReduction(scale);
    bool ready = d.scene.Ensure(sceneW, sceneH, samples);
    if (!ready && samples > 1) {
        Log::Warning("Multisampling ({} samples) is not available; drawing without it", samples);
        d.msaaFailed = true;
        samples = 1;
        ready = d.scene.Ensure(sceneW, sceneH, 1);
    }
    if (!ready) return;
    d.stats.sceneWidth = sceneW;
    d.stats.sceneHeight = sceneH;
    d.stats.samples = d.scene.samples();
    d.stats.cameras = static_cast<int>(view.cameras.size());

    PassClock clock(d.passTiming, d.passTimes);

    CameraFrame base;
    base.view = &view;
    base.options = d.options;
    base.fogMode = env.fog ? static_cast<int>(env.fogMode) : -1;
    base.fogParams = Vec3(env.fogStartDistance, env.fogEndDistance, env.fogDensity);
    base.fogColor = env.fogColor;
    base.ambient = env.ambientLight;
    base.mainLight = FindMainLight(view.lights);
    base.maxLocalLights = LocalLightCap(env.qualityLevel);
    if (base.mainLight >= 0) {
        const ViewLight& l = view.lights[base.mainLight];
        base.mainLightTowards = -l.direction.Normalized();
        base.mainLightRadiance = l.color * l.intensity;
    }
    d.SetupShadows(d.options.batching ? d.shadowView : view, base);
    clock.Mark(d.passTimes.shadow);

    d.scene.BindForDrawing();
    glViewport(0, 0, sceneW, sceneH);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float sx = float(sceneW) / float(screenW), sy = float(sceneH) / float(screenH);
    glEnable(GL_SCISSOR_TEST);
    for (int i = 0; i < static_cast<int>(view.cameras.size()); ++i) {
        const ViewCamera& c = view.cameras[i];
        const int x0 = std::clamp(ScaledEdge(c.pixelRect.x, sx), 0, sceneW);
        const int y0 = std::clamp(ScaledEdge(c.pixelRect.y, sy), 0, sceneH);
        const int x1 = std::clamp(ScaledEdge(c.pixelRect.x + c.pixelRect.width, sx), 0, sceneW);
        const int y1 = std::clamp(ScaledEdge(c.pixelRect.y + c.pixelRect.height, sy), 0, sceneH);
        if (x1 <= x0 || y1 <= y0) continue;
        glViewport(x0, y0, x1 - x0, y1 - y0);
        glScissor(x0, y0, x1 - x0, y1 - y0);
        d.ClearCamera(view, c);
        CameraFrame frame = d.MakeCameraFrame(view, i, base);
        frame.lodScale = float(y1 - y0) * 0.5f * std::max(c.projection.m[5], 1e-6f);
        frame.viewport[0] = x0, frame.viewport[1] = y0;
        frame.viewport[2] = x1 - x0, frame.viewport[3] = y1 - y0;
        if (d.options.occlusionCulling && !view.occluders.empty() && !c.orthographic) {
            d.occlusion.Begin(frame.viewProjection, c.position, c.nearClipPlane);
            for (const ViewOccluder& o : view.occluders)
                if (i < 32 && (o.cameraMask >> i & 1u))
                    d.occlusion.AddBoxes(o.localToWorld, o.centers.data(), o.sizes.data(),
                                         int(std::min(o.centers.size(), o.sizes.size())));
            frame.occlusion = &d.occlusion;
        }
        // Particles and trails are built first: on a software rasteriser that work then runs
        // while the shadow map is still being drawn, which the first shadowed surface waits for.
        d.billboards.Prepare(frame, d.stats);
        d.surfaces.DrawOpaque(frame, d.meshes, d.textures, d.frame, d.stats);
        clock.Mark(d.passTimes.opaque);
        d.surfaces.DrawTransparent(frame, d.meshes, d.textures, d.frame, d.stats);
        clock.Mark(d.passTimes.transparent);
        d.DrawBillboards(frame, x0, y0, x1, y1);
        clock.Mark(d.passTimes.billboards);
    }
    glDisable(GL_SCISSOR_TEST);

    unsigned target = d.outputFramebuffer();
    const bool plainCopy =
        !(env.postProcessWeight > 0.0f) && sceneW == outW && sceneH == outH && d.post.valid();
    if (plainCopy && d.output == Output::Offscreen && d.scene.samples() <= 1) {
        // The scene image is the frame: the UI goes on top of it and it is read from there.
        target = d.scene.drawFramebuffer();
    } else if (plainCopy) {
        // Nothing to filter or scale: a framebuffer copy (or the multisample resolve itself,
        // into an offscreen output of the same format) instead of a full-screen pass.
        d.scene.CopyTo(target, d.output == Output::Offscreen);
    } else {
        d.scene.Resolve();
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        PostPass::TextureArea source;
        source.texture = d.scene.resolveTexture();
        source.width = sceneW, source.height = sceneH;
        source.textureWidth = sceneW;
        source.textureHeight = sceneH;
        d.post.Draw(source, outW, outH, env.postProcessWeight);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    clock.Mark(d.passTimes.post);
    if (d.uiSource) {
        if (const UiDrawList* list = d.uiSource())
            d.stats.uiTriangles = d.ui.Draw(*list, outW, outH);
    }
    clock.Mark(d.passTimes.ui);

    d.meshes.Evict(d.frame, kMeshEvictFrames);
    d.drewFrame = true;
    d.drawnFramebuffer = target;
    d.drawnWidth = outW;
    d.drawnHeight = outH;
    if (d.errorFrames < kMaxLoggedErrorFrames && !gl::CheckErrors("frame")) ++d.errorFrames;
}

void GlBackend::Finish() {
    glFinish();
}

bool GlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& d = *impl_;
    if (!d.drewFrame) {
        Log::Error("No frame has been drawn yet; nothing to read back");
        return false;
    }
    width = d.drawnWidth;
    height = d.drawnHeight;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.drawnFramebuffer);
    if (d.output == Output::Window) glReadBuffer(GL_BACK);
    std::vector<uint8_t> bottomUp(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(bottomUp.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + size_t(height - 1 - y) * row, row,
                    rgba.data() + size_t(y) * row);
    return gl::CheckErrors("reading the frame back");
}

}  // namespace engine
