/*
 * Reduces the enabled volumes to one number for the backend. Volumes enter the shared RenderWorld
 * list when enabled and leave it when disabled or destroyed, and CurrentWeight() reads that list
 * afresh on each call.
 */
#include "engine/render/components/PostProcessVolume.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/render/components/RenderWorld.h"

namespace engine {

ENGINE_REGISTER(PostProcessVolume)

void PostProcessVolume::Reflect(TypeBuilder<PostProcessVolume>& t) {
    t.Field("weight", &PostProcessVolume::weight)
        .Field("isGlobal", &PostProcessVolume::isGlobal)
        .Field("priority", &PostProcessVolume::priority);
}

PostProcessVolume::PostProcessVolume() = default;
PostProcessVolume::~PostProcessVolume() {
    RenderWorld::Remove(RenderWorld::volumes(), this);
}
void PostProcessVolume::OnEnable() {
    RenderWorld::Add(RenderWorld::volumes(), this);
}
void PostProcessVolume::OnDisable() {
    RenderWorld::Remove(RenderWorld::volumes(), this);
}

float PostProcessVolume::CurrentWeight() {
    float w = 0.0f;
    // Starting from 0, global weights of 0.4 and 1.7 give 1, since 1.7 is clamped first; priority
    // plays no part.
    for (const PostProcessVolume* v : RenderWorld::volumes())
        if (v->isGlobal) w = std::max(w, Mathf::Clamp01(v->weight));
    return w;
}

}  // namespace engine
