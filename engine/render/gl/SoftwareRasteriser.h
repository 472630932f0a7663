#pragma once
// Whether a GL_RENDERER string names a rasteriser that runs on the CPU (Mesa's llvmpipe,
// softpipe and swrast, SwiftShader, the basic render drivers), where work that a GPU does
// for nothing, such as multisampling, costs whole frames.
#include <string_view>

namespace engine {

bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace engine
