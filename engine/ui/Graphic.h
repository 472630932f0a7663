#pragma once
// Base of everything visible on a canvas. A graphic draws itself over its RectTransform's
// rect and, when raycastTarget is set, is what pointer hits land on.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class RectTransform;
struct UiDrawContext;

class Graphic : public Behaviour {
    ENGINE_TYPE(Graphic, Behaviour)

    Color color = Color::White();
    bool raycastTarget = true;

    // Multiplies `color` at draw time; selectables drive it for their colour transitions.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // color * tint with the group alpha applied.
    Color DrawColor(float groupAlpha) const;

    RectTransform* rectTransform() const;

    // Adds this graphic's triangles to ctx.list, over rt.screenRect().
    virtual void Populate(UiDrawContext& ctx, const RectTransform& rt);

    void Awake() override;

private:
    Color tint_ = Color::White();
};

}  // namespace engine
