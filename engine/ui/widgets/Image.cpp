/*
 * Draws an image by working out its tint and sprite id on each Populate call and leaving the
 * triangles to AddImageGeometry.
 */
#include "engine/ui/widgets/Image.h"

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/UiDrawContext.h"
#include "engine/ui/draw/UiDrawList.h"
#include "engine/ui/widgets/ImageGeometry.h"

namespace engine {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in scene files
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise);
}

void Image::Populate(UiDrawContext& ctx, const RectTransform& rt) {
    const Color c = DrawColor(ctx.alpha);
    // A fully transparent image adds no geometry and skips the sprite lookup.
    if (c.a <= 0.0f) return;
    UiTexture texture;
    // Without a sprite name the default UiTexture is passed on, so only the colour is drawn.
    if (!sprite.empty()) texture = {UiTextureKind::Sprite, ctx.list.SpriteId(sprite)};
    AddImageGeometry(ctx.list, rt.screenRect(), type, fillMethod, fillAmount, fillOrigin,
                     fillClockwise, c, texture);
}

}  // namespace engine

ENGINE_REGISTER(engine::Image)
