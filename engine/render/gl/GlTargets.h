#pragma once
// The backend's framebuffers: the scene target (multisampled when asked, at the render scale)
// with its single-sample resolve texture, the optional offscreen output, and the shadow map.
// Each is rebuilt only when its size or sample count changes.
#include "engine/render/gl/GlDialect.h"

namespace engine {

// Colour + depth at one size. With samples > 1 colour and depth are multisampled renderbuffers
// and `resolveTexture` receives the resolved image; otherwise the scene draws straight into
// the resolve texture.
class SceneTarget {
public:
    ~SceneTarget();
    // False (logged) when the framebuffer is incomplete; the caller may retry without MSAA.
    bool Ensure(int width, int height, int samples);
    void BindForDrawing() const;
    // Copies the multisampled image into the resolve texture (nothing to do without MSAA).
    void Resolve() const;
    // Copies the image, same size, into `framebuffer` (0 = the window). With multisampling
    // and `sameFormat` (an RGBA8 target) the resolve goes there directly; otherwise it goes
    // through the resolve texture first.
    void CopyTo(unsigned framebuffer, bool sameFormat) const;
    unsigned resolveTexture() const { return resolveTexture_; }
    // A single-sampled framebuffer holding the scene's depth as drawn so far: the scene's own,
    // or with multisampling its depth resolved (one sample per pixel) into the resolve target.
    unsigned ResolveDepth() const;
    unsigned drawFramebuffer() const {
        return samples_ > 1 ? msaaFramebuffer_ : resolveFramebuffer_;
    }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    void Release();
    int width_ = 0, height_ = 0, samples_ = -1;
    unsigned msaaFramebuffer_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    unsigned resolveFramebuffer_ = 0, resolveTexture_ = 0, resolveDepth_ = 0;
};

// RGBA8 colour target that stands in for a window (offscreen runs, tests, benchmarks).
class OutputTarget {
public:
    ~OutputTarget();
    bool Ensure(int width, int height);
    unsigned framebuffer() const { return framebuffer_; }

private:
    int width_ = 0, height_ = 0;
    unsigned framebuffer_ = 0, color_ = 0;
};

// Where particles are drawn at a reduced resolution: RGBA8 colour, a texture for putting it
// over the scene, and a depth buffer that receives a reduced copy of the scene's depth, so
// the particles' depth test is the ordinary (early) one.
class ParticleTarget {
public:
    ~ParticleTarget();
    bool Ensure(int width, int height);
    unsigned framebuffer() const { return framebuffer_; }
    unsigned texture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Copies the depth of `sceneFramebuffer` (single-sampled, depth 24, `reduction` times this
    // size, give or take a pixel) into this target's depth, and leaves this target bound. The
    // scissor limits the copy.
    void CopyDepthFrom(unsigned sceneFramebuffer, int reduction) const;

private:
    int width_ = 0, height_ = 0;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    gl::Dialect dialect_ = gl::Dialect::Desktop;  // of the context it was made in
};

// Depth texture with comparison sampling (sampler2DShadow).
class ShadowTarget {
public:
    ~ShadowTarget();
    bool Ensure(int size);
    unsigned framebuffer() const { return framebuffer_; }
    unsigned texture() const { return texture_; }
    int size() const { return size_; }

private:
    int size_ = 0;
    unsigned framebuffer_ = 0, texture_ = 0;
};

}  // namespace engine
