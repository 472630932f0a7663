/*
 * Mixes a graphic's own colour with its tint and the group alpha, and makes sure its object has a
 * RectTransform once awake.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * tint_;
    c.a *= groupAlpha;
    return c;
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

// A plain Graphic adds nothing to the draw context.
void Graphic::Populate(UiDrawContext&, const RectTransform&) {}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine

ENGINE_REGISTER(engine::Graphic)
