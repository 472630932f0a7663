#pragma once
// The last step of the 3D image: draws the scene texture over the whole output (scaling it up
// from the render scale with linear filtering) and blends in the slow-motion look (drained
// colour and dark corners) by the post-processing weight.
#include "engine/render/gl/GlProgram.h"

namespace engine {

class PostPass {
public:
    ~PostPass();
    bool Init();
    // Draws the image in the corner (0, 0) of `sceneTexture` (imageWidth x imageHeight of its
    // textureWidth x textureHeight) into the currently bound framebuffer, over (0, 0, width,
    // height); nothing beyond the image's edge is read.
    struct Source {
        unsigned texture = 0;
        int imageWidth = 1, imageHeight = 1;
        int textureWidth = 1, textureHeight = 1;
    };
    void Draw(const Source& scene, int width, int height, float weight);
    bool valid() const { return program_.valid(); }
    // Puts a particle buffer (see BillboardPass::DrawParticles) over the bound target, inside
    // the current viewport. The buffer is its `width` x `height` texels from (x, 0) of a
    // `textureWidth` x `textureHeight` texture, and covers the target's `width` x `height`
    // pixels (the call's).
    struct ParticleBuffer {
        unsigned texture = 0;
        int textureWidth = 1, textureHeight = 1;
        int x = 0, width = 1, height = 1;
    };
    void CompositeParticles(const ParticleBuffer& buffer, int width, int height);

private:
    GlProgram program_;
    GlProgram composite_;
    int scene_ = -1, weight_ = -1, aspect_ = -1, imageUv_ = -1;
    int compositeOrigin_ = -1, compositeScale_ = -1, compositeRange_ = -1;
    unsigned vao_ = 0;
};

}  // namespace engine
