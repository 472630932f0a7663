/*
 * Runs two full-screen draws, each a single triangle without vertex buffers: one puts the scene
 * texture on the output, the other blends a particle buffer over the bound target. Init must come
 * first with a GL context current, as it builds both programs and looks up their uniforms. Both
 * draws go through SetArea, so the image may fill just part of its texture. They set fixed GL
 * state and do not restore what was there before.
 */
#include "engine/render/gl/PostPass.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/render/gl/GlCommon.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine {
namespace {

// Uniforms mapping `t` to the texture's uv (uv = uOrigin + t * uScale, clamped to uUvRange, the
// area's first and last texel centres) for `t` from 0 to `span` across the area.
void SetArea(const PostPass::TextureArea& a, float spanX, float spanY, int origin, int scale,
             int range) {
    const float tw = float(std::max(a.textureWidth, 1)), th = float(std::max(a.textureHeight, 1));
    glUniform2f(origin, float(a.x) / tw, 0.0f);
    // A buffer 960 texels wide in a 1024 wide texture, spread over 1920 pixels, gets 960 / 1920 /
    // 1024 per pixel, which reaches 960 / 1024 = 0.9375 at the right edge.
    glUniform2f(scale, float(a.width) / spanX / tw, float(a.height) / spanY / th);
    glUniform4f(range, (float(a.x) + 0.5f) / tw, 0.5f / th, (float(a.x + a.width) - 0.5f) / tw,
                (float(a.height) - 0.5f) / th);
}

}  // namespace

void PostPass::AreaUniforms::Find(const GlProgram& program) {
    origin = program.Location("uOrigin");
    scale = program.Location("uScale");
    range = program.Location("uUvRange");
}

PostPass::~PostPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PostPass::Init() {
    const bool ok = program_.Build("Post", shaders::kPostVertex, shaders::kPostFragment);
    scene_ = program_.Location("uScene");
    weight_ = program_.Location("uWeight");
    aspect_ = program_.Location("uAspect");
    sceneArea_.Find(program_);
    // Built even if the first program failed; Init reports success only when both are good.
    const bool composite = composite_.Build("Particle composite", shaders::kPostVertex,
                                            shaders::kParticleCompositeFragment);
    particleArea_.Find(composite_);
    glGenVertexArrays(1, &vao_);  // core profile draws need a bound vertex array
    return ok && composite;
}

void PostPass::CompositeParticles(const TextureArea& buffer, int width, int height) {
    if (!composite_.valid() || width <= 0 || height <= 0) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The result is buffer colour + target * buffer alpha, so alpha is the share of the target
    // that still shows: 0.1 over 0.8 with alpha 0.5 gives 0.5, and a texel of (0, 0, 0, 1) changes
    // nothing.
    glBlendFunc(GL_ONE, GL_SRC_ALPHA);
    glUseProgram(composite_.id());
    // Across the target's pixels (gl_FragCoord).
    SetArea(buffer, float(width), float(height), particleArea_.origin, particleArea_.scale,
            particleArea_.range);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, buffer.texture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

void PostPass::Draw(const TextureArea& scene, int width, int height, float weight) {
    if (!program_.valid()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.id());
    glUniform1i(scene_, 0);
    glUniform1f(weight_, Mathf::Clamp01(weight));
    glUniform1f(aspect_, height > 0 ? float(width) / float(height) : 1.0f);
    // Across the output (vUv, 0 to 1).
    SetArea(scene, 1.0f, 1.0f, sceneArea_.origin, sceneArea_.scale, sceneArea_.range);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.texture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Only culling is switched back on; depth test, blending and scissor stay off for whatever
    // draws next.
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
