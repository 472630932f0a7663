#include "engine/render/gl/PostPass.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/render/gl/GlCommon.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine {

PostPass::~PostPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PostPass::Init() {
    const bool ok = program_.Build("Post", shaders::kPostVertex, shaders::kPostFragment);
    scene_ = program_.Location("uScene");
    weight_ = program_.Location("uWeight");
    aspect_ = program_.Location("uAspect");
    imageUv_ = program_.Location("uImageUv");
    const bool composite = composite_.Build("Particle composite", shaders::kPostVertex,
                                            shaders::kParticleCompositeFragment);
    compositeOrigin_ = composite_.Location("uOrigin");
    compositeScale_ = composite_.Location("uInvSize");
    compositeRange_ = composite_.Location("uUvRange");
    glGenVertexArrays(1, &vao_);  // core profile draws need a bound vertex array
    return ok && composite;
}

void PostPass::CompositeParticles(const ParticleBuffer& buffer, int width, int height) {
    if (!composite_.valid() || width <= 0 || height <= 0) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_SRC_ALPHA);
    glUseProgram(composite_.id());
    const float tw = float(std::max(buffer.textureWidth, 1));
    const float th = float(std::max(buffer.textureHeight, 1));
    glUniform2f(compositeOrigin_, float(buffer.x) / tw, 0.0f);
    glUniform2f(compositeScale_, float(buffer.width) / float(width) / tw,
                float(buffer.height) / float(height) / th);
    glUniform4f(compositeRange_, (float(buffer.x) + 0.5f) / tw, 0.5f / th,
                (float(buffer.x + buffer.width) - 0.5f) / tw, (float(buffer.height) - 0.5f) / th);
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

void PostPass::Draw(const Source& scene, int width, int height, float weight) {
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
    const float tw = float(std::max(scene.textureWidth, 1));
    const float th = float(std::max(scene.textureHeight, 1));
    glUniform4f(imageUv_, float(scene.imageWidth) / tw, float(scene.imageHeight) / th,
                (float(scene.imageWidth) - 0.5f) / tw, (float(scene.imageHeight) - 0.5f) / th);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.texture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
