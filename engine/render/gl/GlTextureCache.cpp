/*
 * Turns content names into GL textures, with one entry per name in textures_. Find answers from
 * that map and calls Load only for a name it has not met; Load searches the content folder,
 * decodes to RGBA, uploads and builds mipmaps. The usage given at construction picks the image
 * orientation and edge mode for everything loaded. Loading binds on the active texture unit, so a
 * first request in the middle of drawing changes that binding.
 */
#include "engine/render/gl/GlTextureCache.h"

#include <filesystem>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlCommon.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
    // Entries with id 0 are names known to be missing and own nothing in GL.
    for (auto& [name, id] : textures_)
        if (id) glDeleteTextures(1, &id);
    if (white_) glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::White() {
    if (white_) return white_;
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // GL's default minifying filter wants mipmaps; this texture has none and would be incomplete
    // with it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return white_;
}

unsigned GlTextureCache::Find(std::string_view name) {
    if (name.empty()) return 0;
    auto it = textures_.find(std::string(name));
    if (it != textures_.end()) return it->second;
    const std::string key(name);
    const unsigned id = Load(key);
    // Failures are stored as 0 too, so a missing file costs one search and one warning.
    textures_.emplace(key, id);
    return id;
}

unsigned GlTextureCache::Load(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path root = Assets::ContentRoot();
    const fs::path candidates[] = {root / "textures" / (name + ".png"),
                                   root / "textures" / (name + ".jpg"), root / (name + ".png"),
                                   root / (name + ".jpg"), root / name};
    std::error_code ec;
    for (const fs::path& path : candidates) {
        if (!fs::is_regular_file(path, ec)) continue;
        int w = 0, h = 0, channels = 0;
        // Set before each decode because stb_image keeps this flag per thread, shared with a cache
        // of the other usage.
        stbi_set_flip_vertically_on_load_thread(usage_ == Usage::Material ? 1 : 0);
        stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
        // A file that exists but does not decode ends the search: a broken textures/a.png is not
        // replaced by textures/a.jpg.
        if (!pixels) {
            Log::Warning("Texture '{}' ({}) could not be decoded: {}", name, path.string(),
                         stbi_failure_reason());
            return 0;
        }
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        stbi_image_free(pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
        const GLint wrap = usage_ == Usage::Material ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return id;
    }
    Log::Warning("Texture '{}' was not found under {}; drawn without it", name, root.string());
    return 0;
}

}  // namespace engine
