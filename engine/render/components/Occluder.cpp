/*
 * Exposes the box lists to the reflection system and keeps the component in RenderWorld's list of
 * occluders while it is enabled.
 */
#include "engine/render/components/Occluder.h"

#include "engine/core/Reflect.h"
#include "engine/render/components/RenderWorld.h"

namespace engine {

ENGINE_REGISTER(Occluder)

void Occluder::Reflect(TypeBuilder<Occluder>& t) {
    t.Field("centers", &Occluder::centers).Field("sizes", &Occluder::sizes);
}

Occluder::Occluder() = default;
// Covers destruction while still enabled, which would leave a dangling pointer in the list.
Occluder::~Occluder() {
    RenderWorld::Remove(RenderWorld::occluders(), this);
}
void Occluder::OnEnable() {
    RenderWorld::Add(RenderWorld::occluders(), this);
}
void Occluder::OnDisable() {
    RenderWorld::Remove(RenderWorld::occluders(), this);
}

}  // namespace engine
