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
    // A part of a texture: `width` x `height` texels from (x, 0) of a `textureWidth` x
    // `textureHeight` texture. Nothing beyond its edges is read (they are clamped to).
    struct TextureArea {
        unsigned texture = 0;
        int textureWidth = 1, textureHeight = 1;
        int x = 0, width = 1, height = 1;
    };
    // Draws `scene` into the currently bound framebuffer, over (0, 0, width, height).
    void Draw(const TextureArea& scene, int width, int height, float weight);
    bool valid() const { return program_.valid(); }
    // Puts a particle buffer (see BillboardPass::DrawParticles) over the bound target, inside
    // the current viewport; the buffer covers the target's `width` x `height` pixels.
    void CompositeParticles(const TextureArea& buffer, int width, int height);

private:
    // Where a program's uOrigin, uScale and uUvRange are (see SetArea in the source).
    struct AreaUniforms {
        int origin = -1, scale = -1, range = -1;
        void Find(const GlProgram& program);
    };
    GlProgram program_;
    GlProgram composite_;
    int scene_ = -1, weight_ = -1, aspect_ = -1;
    AreaUniforms sceneArea_, particleArea_;
    unsigned vao_ = 0;
};

}  // namespace engine
