/*
 * Looks for known driver words anywhere in a lower-cased copy of the string; no match gives false.
 */
#include "engine/render/gl/SoftwareRasteriser.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string name(glRenderer);
    // Goes through unsigned char because std::tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word :
         {"llvmpipe", "softpipe", "swrast", "swiftshader", "software", "basic render driver"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace engine
