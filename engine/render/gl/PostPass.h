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
    // Draws into the currently bound framebuffer, over (0, 0, width, height).
    void Draw(unsigned sceneTexture, int width, int height, float weight);

private:
    GlProgram program_;
    int scene_ = -1, weight_ = -1, aspect_ = -1;
    unsigned vao_ = 0;
};

}  // namespace engine
