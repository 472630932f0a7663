/*
 * Each frame the object turns towards Target's position; with no target it keeps its last
 * rotation.
 */
#include "game/modes/DirectionArrow.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

void DirectionArrow::Reflect(engine::TypeBuilder<DirectionArrow>& t) {
    t.Field("Target", &DirectionArrow::Target);
}

void DirectionArrow::Awake() {
    // A refused claim removes the whole object, so no second arrow stays visible.
    if (!Instance.Claim(this)) engine::Object::Destroy(gameObject());
}

void DirectionArrow::OnDestroy() {
    Instance.Release(this);
}

void DirectionArrow::SetTarget(engine::Transform* targ) {
    // Switching on first lets one call bring back an arrow hidden by DisableArrow.
    EnableArrow();
    Target = targ;
}

void DirectionArrow::EnableArrow() {
    gameObject()->SetActive(true);
}

void DirectionArrow::DisableArrow() {
    gameObject()->SetActive(false);
}

void DirectionArrow::Update() {
    if (const engine::Transform* t = Target.Get()) transform()->LookAt(t->position());
}

ENGINE_REGISTER(DirectionArrow)
