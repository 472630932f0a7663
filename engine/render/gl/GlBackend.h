#pragma once
// The OpenGL 3.3 renderer: draws a RenderView into a window's framebuffer or into its own
// offscreen image. Per frame: shadow map of the main directional light, every camera into the
// scene target (at the render scale, multisampled when asked): opaque surfaces front to back,
// blended ones back to front, trails, then particles (smoke at a quarter of the resolution, blended
// back in); then the post pass scales the image onto the output and applies the post effect (or,
// with no effect and no scaling, the image is copied or simply is the output), and the UI is drawn
// on top.
//
// Tuned for a software rasteriser as much as for a GPU: program variants without branches,
// simplified meshes where detail cannot show, shadow-map sampling and small lamps confined to
// where they can matter (see GlDrawOptions), few state changes and uniform uploads.
//
// Needs a current GL 3.3 core or OpenGL ES 3.0 context (GlWindow or OffscreenContext) for its
// whole life; it speaks the dialect of the context it is made in (see gl::Dialect).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderView.h"
#include "engine/render/gl/CameraFrame.h"
#include "engine/render/gl/GlDialect.h"
#include "engine/render/gl/GlMeshCache.h"

namespace engine {

class UiDrawList;

class GlBackend final : public RenderBackend {
public:
    enum class Output { Window, Offscreen };

    // Null with the reason when the context is unusable (too old, programs do not build).
    static std::unique_ptr<GlBackend> Create(Output output, std::string* reason);
    ~GlBackend() override;

    // Pixels of what Draw paints (window drawable or offscreen image). Until set, the view's
    // screen size is used.
    void SetOutputSize(int width, int height);
    int outputWidth() const;
    int outputHeight() const;

    void Draw(const RenderView& view) override;
    // Where the UI's draw list for the frame comes from; asked once per Draw, after the 3D
    // image. Returning null (or no source) draws no UI.
    void SetUiSource(std::function<const UiDrawList*()> source);

    // Waits until the GPU has finished every frame drawn so far (benchmarks; a window's swap
    // does this implicitly).
    void Finish();

    // The last frame as RGBA8, top row first. False (logged) when there is nothing to read.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    void SetDrawOptions(const GlDrawOptions& options);
    const GlDrawOptions& drawOptions() const;

    // Profiling: waits for the GPU after every pass and records how long each took (see
    // passTimes()). Off by default; it costs the overlap of CPU and GPU work.
    void SetPassTiming(bool on);
    const GlPassTimes& passTimes() const;

    const GlFrameStats& lastFrame() const;
    const GlMeshCacheStats& meshStats() const;
    int maxSamples() const;
    int maxTextureSize() const;  // widest texture, in texels
    gl::Dialect dialect() const;

private:
    GlBackend();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
