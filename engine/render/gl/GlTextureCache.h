#pragma once
// Textures by content name, loaded on first use from the content folder and kept for the life
// of the backend. A name is looked up as textures/<name>.png, textures/<name>.jpg, <name>.png,
// <name>.jpg and <name> (in that order) under the content root. A texture that cannot be found
// or decoded is logged once and reads as missing.
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlTextureCache {
public:
    // Material textures wrap and have v running up the image (v = 0 is the bottom row, as mesh
    // uv expect); UI sprites clamp and keep v = 0 at the top row, as the UI lays them out.
    enum class Usage { Material, Ui };
    explicit GlTextureCache(Usage usage) : usage_(usage) {}
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // GL texture name, or 0 when the texture is missing.
    unsigned Find(std::string_view name);
    // A 1x1 opaque white texture (what an untextured surface samples).
    unsigned White();
    int loadedCount() const { return static_cast<int>(textures_.size()); }

private:
    unsigned Load(const std::string& name);
    Usage usage_;
    unsigned white_ = 0;
    std::unordered_map<std::string, unsigned> textures_;  // 0 = known missing
};

}  // namespace engine
