/*
 * Collects the frame's triangles and batches them. Both AddQuad forms end in AddFan, which asks
 * CommandFor for a command matching the texture and current clip, then appends vertices and
 * indices. A command's indices stay contiguous because only the newest command ever grows.
 */
#include "engine/ui/draw/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    sprites.clear();
    atlas = nullptr;
    clipped_ = false;
}

uint32_t UiDrawList::SpriteId(std::string_view name) {
    // Ids are positions in this list, so they hold only until Clear.
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (sprites[i] == name) return static_cast<uint32_t>(i);
    }
    sprites.emplace_back(name);
    return static_cast<uint32_t>(sprites.size() - 1);
}

UiDrawCommand& UiDrawList::CommandFor(UiTexture texture) {
    // Only the last command may be extended; joining an earlier one would change the paint order.
    if (!commands.empty()) {
        UiDrawCommand& last = commands.back();
        const bool sameClip = last.clipped == clipped_ && (!clipped_ || last.clip == clip_);
        if (last.texture == texture && sameClip) return last;
    }
    UiDrawCommand& cmd = commands.emplace_back();
    cmd.texture = texture;
    cmd.clipped = clipped_;
    cmd.clip = clip_;
    cmd.firstIndex = static_cast<uint32_t>(indices.size());
    return cmd;
}

void UiDrawList::AddQuad(const UiRect& rect, Vec2 uv0, Vec2 uv1, Color color, UiTexture texture) {
    const Vec2 corners[4] = {{rect.xMin(), rect.yMin()},
                             {rect.xMax(), rect.yMin()},
                             {rect.xMax(), rect.yMax()},
                             {rect.xMin(), rect.yMax()}};
    // v runs down the image while y runs up the screen, so the bottom corners take uv1.y.
    const Vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
    AddQuad(corners, uvs, color, texture);
}

void UiDrawList::AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color,
                         UiTexture texture) {
    AddFan(corners, uvs, 4, color, texture);
}

void UiDrawList::AddFan(const Vec2* points, const Vec2* uvs, int count, Color color,
                        UiTexture texture) {
    // Returning before CommandFor keeps empty commands out of the list.
    if (count < 3) return;
    UiDrawCommand& cmd = CommandFor(texture);
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < count; ++i) vertices.push_back({points[i], uvs[i], color});
    // Four points give triangles 0-1-2 and 0-2-3: six indices over four vertices.
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + static_cast<uint32_t>(i));
        indices.push_back(base + static_cast<uint32_t>(i + 1));
    }
    cmd.indexCount += static_cast<uint32_t>(3 * (count - 2));
}

}  // namespace engine
