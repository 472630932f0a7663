/*
 * Creates, resizes and frees the framebuffers that the scene, offscreen output, particles and
 * shadow map are drawn into, and copies colour and depth between them. Each target's Ensure must
 * succeed before its other methods are used; it returns at once when nothing changed, and a failed
 * one forgets its size so that the next call tries again. The scene target frees and recreates its
 * GL objects, so ids read from it earlier must be fetched again, while the others keep their names
 * and only replace the storage. Framebuffer bindings are shared GL state that most of these
 * methods change.
 */
#include "engine/render/gl/GlTargets.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/gl/GlCommon.h"

namespace engine {
namespace {

// Checks whatever is bound to GL_FRAMEBUFFER, so the caller must bind the framebuffer and attach
// its images first.
bool Complete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Error("The {} framebuffer is incomplete (status 0x{:04x})", what,
               static_cast<unsigned>(status));
    return false;
}

}  // namespace

SceneTarget::~SceneTarget() {
    Release();
}

// Also run by Ensure, both before a rebuild and after a failed one, so it has to cope with a
// partly built target: names still 0 are skipped, and all are zeroed so that a second call does
// nothing.
void SceneTarget::Release() {
    if (msaaFramebuffer_) glDeleteFramebuffers(1, &msaaFramebuffer_);
    if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
    if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (resolveTexture_) glDeleteTextures(1, &resolveTexture_);
    if (resolveDepth_) glDeleteTextures(1, &resolveDepth_);
    msaaFramebuffer_ = msaaColor_ = msaaDepth_ = 0;
    resolveFramebuffer_ = resolveTexture_ = resolveDepth_ = 0;
    width_ = height_ = 0;
    // Ensure turns every request into at least 1 sample, so -1 can't match and the next call
    // always rebuilds.
    samples_ = -1;
}

bool SceneTarget::Ensure(int width, int height, int samples) {
    // 0 and 1 both mean no multisampling; making them equal keeps a switch between them from
    // rebuilding the target.
    if (samples < 2) samples = 1;
    if (width == width_ && height == height_ && samples == samples_) return true;
    Release();
    // Stored before anything is known to work; the Release on failure clears them again.
    width_ = width, height_ = height, samples_ = samples;

    glGenTextures(1, &resolveTexture_);
    glBindTexture(GL_TEXTURE_2D, resolveTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture_, 0);
    // Depth for the resolved image too: particles drawn at a lower resolution copy it.
    glGenTextures(1, &resolveDepth_);
    glBindTexture(GL_TEXTURE_2D, resolveDepth_);
    // Depth blits need the same depth format on both sides, so this has to match the multisampled
    // depth buffer and the particle target's.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, resolveDepth_, 0);
    bool ok = Complete("scene");

    // The resolve framebuffer above is built at any sample count: without multisampling it is the
    // one drawn into. Colour and depth here must have equal sample counts, or the framebuffer is
    // incomplete.
    if (ok && samples > 1) {
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &msaaDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
        glGenFramebuffers(1, &msaaFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msaaColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        ok = Complete("multisampled scene");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // A failure of the multisampled half drops the resolve half too, so a retry with 1 sample
    // starts from nothing.
    if (!ok) Release();
    return ok;
}

// With multisampling this leaves the two framebuffers bound for reading and drawing; without it no
// binding changes. The caller binds what it needs next.
unsigned SceneTarget::ResolveDepth() const {
    if (samples_ > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        // Depth can only be blitted with GL_NEAREST.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
    }
    return resolveFramebuffer_;
}

// Sets no viewport; that stays with the caller.
void SceneTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer());
}

void SceneTarget::Resolve() const {
    if (samples_ <= 1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // The scissor test applies to blits, so a scissor left enabled would limit the resolve to its
    // rectangle.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneTarget::CopyTo(unsigned framebuffer, bool sameFormat) const {
    unsigned source = resolveFramebuffer_;
    if (samples_ > 1) {
        // A multisampled blit needs matching colour formats (ES refuses others), so a different
        // format takes two steps: resolve to the texture, then an ordinary blit that may convert.
        if (sameFormat)
            source = msaaFramebuffer_;
        else
            Resolve();
    }
    // Bound only now because Resolve ends with framebuffer 0 bound.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OutputTarget::~OutputTarget() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
}

bool OutputTarget::Ensure(int width, int height) {
    // The name is tested as well, since the size alone can't tell whether anything has been built.
    if (framebuffer_ && width == width_ && height == height_) return true;
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    if (!color_) glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    const bool ok = Complete("output");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // A zero size makes the next call for a real size rebuild, while the GL names are kept for
    // reuse.
    width_ = ok ? width : 0;
    height_ = ok ? height : 0;
    return ok;
}

ParticleTarget::~ParticleTarget() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void ParticleTarget::CopyDepthFrom(unsigned sceneFramebuffer, int reduction) const {
    // Each pixel here takes one of the reduction x reduction it covers. Where the scene's edge
    // is not a whole number of those, the last column or row reads past it and keeps the
    // cleared depth (the near plane: hidden).
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // Depth 0 makes every pixel the copy doesn't reach fail the particles' depth test. The clear
    // value is context state, so it is put back to 1, the far plane, straight after. glClear obeys
    // the depth mask, so depth writes must be enabled on entry.
    gl::ClearDepth(0.0f, dialect_);
    glClear(GL_DEPTH_BUFFER_BIT);
    gl::ClearDepth(1.0f, dialect_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer);
    // The source rectangle is computed from this target's size: at width 501 and reduction 2 it
    // spans 1002 columns, one more than a scene 1001 wide has.
    glBlitFramebuffer(0, 0, width_ * reduction, height_ * reduction, 0, 0, width_, height_,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

bool ParticleTarget::Ensure(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) return true;
    // Kept for CopyDepthFrom, which passes it to each ClearDepth call.
    dialect_ = gl::CurrentDialect();
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    if (!color_) glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!depth_) glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool ok = Complete("particle");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = ok ? width : 0;
    height_ = ok ? height : 0;
    return ok;
}

ShadowTarget::~ShadowTarget() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowTarget::Ensure(int size) {
    if (texture_ && size == size_) return true;
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // With comparison on, linear filtering lets the driver blend neighbouring lit and shadowed
    // results, which softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map reads as the far plane: lit. ES has no border colour; there the surface
    // shader treats points beyond the map's edges as lit instead.
    GLint wrap = GL_CLAMP_TO_EDGE;
#ifndef __EMSCRIPTEN__
    if (gl::CurrentDialect() == gl::Dialect::Desktop) {
        const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        wrap = GL_CLAMP_TO_BORDER;
    }
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A sample yields 1 (lit) when the reference depth is no farther than the stored one: 0.4
    // against 0.5 is lit, 0.6 is in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum noColor = GL_NONE;
    // There is no colour attachment, and desktop GL can call a framebuffer incomplete when its
    // draw or read buffer names a missing one. Both settings belong to the bound framebuffer, so
    // they are made before the check and stay with it.
    glDrawBuffers(1, &noColor);
    glReadBuffer(GL_NONE);
    const bool ok = Complete("shadow");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_ = ok ? size : 0;
    return ok;
}

}  // namespace engine
