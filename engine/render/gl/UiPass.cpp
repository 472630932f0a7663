/*
 * Uploads a UI draw list's vertices and indices once, then issues an indexed draw per usable
 * command, switching the fragment shader between plain colour, glyph and sprite modes. Init has to
 * run first with a GL context current, because it creates the program, buffers and vertex layout
 * that Draw binds. The atlas texture comes later, with the first glyph command. Draw sets its own
 * GL state and turns scissor and blending off, and depth writes and culling on, before it returns.
 */
#include "engine/render/gl/UiPass.h"

#include <cmath>
#include <cstddef>

#include "engine/render/gl/GlCommon.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/ui/draw/UiDrawList.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace engine {
namespace {

// Sent as uMode, so these values have to agree with the ones the fragment shader tests.
constexpr int kModeColour = 0;
constexpr int kModeGlyph = 1;
constexpr int kModeSprite = 2;

}  // namespace

UiPass::~UiPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
}

bool UiPass::Init() {
    const bool ok = program_.Build("UI", shaders::kUiVertex, shaders::kUiFragment);
    screenSize_ = program_.Location("uScreenSize");
    mode_ = program_.Location("uMode");
    texture_ = program_.Location("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const GLsizei stride = sizeof(UiVertex);
    gl::FloatAttribute(0, 2, stride, offsetof(UiVertex, position));
    gl::FloatAttribute(1, 2, stride, offsetof(UiVertex, uv));
    gl::FloatAttribute(2, 4, stride, offsetof(UiVertex, color));
    glBindVertexArray(0);
    return ok;
}

void UiPass::UploadAtlas(const GlyphAtlas& atlas) {
    // The address is compared as well as the version, so a different atlas that happens to have
    // the same version is still uploaded.
    if (&atlas == atlas_ && atlas.Version() == atlasVersion_ && atlasTexture_) return;
    if (!atlasTexture_) glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows are tightly packed single bytes. With the default alignment of 4, a 510 pixel wide
    // atlas would be read as 512 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas.Pixels());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlas_ = &atlas;
    atlasVersion_ = atlas.Version();
}

int UiPass::Draw(const UiDrawList& list, int width, int height) {
    if (list.commands.empty() || list.indices.empty() || !program_.valid()) return 0;
    const float screenW = list.screenSize.x > 0.0f ? list.screenSize.x : float(width);
    const float screenH = list.screenSize.y > 0.0f ? list.screenSize.y : float(height);
    // Scales list units to framebuffer pixels for the scissor only; vertices are scaled in the
    // shader through uScreenSize. A 1280 wide list on a 2560 wide target gives sx = 2.
    const float sx = float(width) / screenW, sy = float(height) / screenH;

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(screenSize_, screenW, screenH);
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // The index buffer binding belongs to the vertex array, so binding vao_ above is enough to
    // reach it; GL_ARRAY_BUFFER is not part of it and is bound explicitly.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    int triangles = 0;
    const size_t indexCount = list.indices.size();
    for (const UiDrawCommand& cmd : list.commands) {
        // Skips a command that reaches past the index buffer: with 90 indices, first 84 and count
        // 9 end at 93.
        if (cmd.indexCount == 0 || size_t(cmd.firstIndex) + cmd.indexCount > indexCount) continue;
        int mode = kModeColour;
        if (cmd.texture.kind == UiTextureKind::GlyphAtlas && list.atlas) {
            UploadAtlas(*list.atlas);
            // Bound even when UploadAtlas returned early, since an earlier sprite command may have
            // left its own texture on unit 0.
            glBindTexture(GL_TEXTURE_2D, atlasTexture_);
            mode = kModeGlyph;
        } else if (cmd.texture.kind == UiTextureKind::Sprite) {
            // A missing sprite is logged once by the cache and drawn as plain colour.
            const unsigned tex = cmd.texture.id < list.sprites.size()
                                     ? sprites_.Find(list.sprites[cmd.texture.id])
                                     : 0;
            if (tex) {
                glBindTexture(GL_TEXTURE_2D, tex);
                mode = kModeSprite;
            }
        }
        glUniform1i(mode_, mode);
        if (cmd.clipped) {
            // Rounded outward to whole pixels.
            const int x0 = int(std::floor(cmd.clip.xMin() * sx));
            const int y0 = int(std::floor(cmd.clip.yMin() * sy));
            const int x1 = int(std::ceil(cmd.clip.xMax() * sx));
            const int y1 = int(std::ceil(cmd.clip.yMax() * sy));
            glEnable(GL_SCISSOR_TEST);
            // A negative size is a GL error that would leave the previous rect in force; clamped
            // to 0, an inverted clip draws nothing.
            glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * 4));
        triangles += static_cast<int>(cmd.indexCount / 3);
    }
    // Scissor and depth mask also limit glClear, so leaving them set would affect later clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    return triangles;
}

}  // namespace engine
