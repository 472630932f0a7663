/*
 * Holds the program-wide lists behind the accessors. Each list is a function-local static, built
 * on its first call, so a caller need not worry about static initialisation order. The lists hold
 * plain pointers and own nothing, so a component must take itself out before it dies.
 */
#include "engine/render/components/RenderWorld.h"

namespace engine {

std::vector<Camera*>& RenderWorld::cameras() {
    static std::vector<Camera*> list;
    return list;
}
std::vector<Renderer*>& RenderWorld::renderers() {
    static std::vector<Renderer*> list;
    return list;
}
std::vector<Light*>& RenderWorld::lights() {
    static std::vector<Light*> list;
    return list;
}
std::vector<ParticleSystem*>& RenderWorld::particleSystems() {
    static std::vector<ParticleSystem*> list;
    return list;
}
std::vector<TrailRenderer*>& RenderWorld::trails() {
    static std::vector<TrailRenderer*> list;
    return list;
}
std::vector<PostProcessVolume*>& RenderWorld::volumes() {
    static std::vector<PostProcessVolume*> list;
    return list;
}
std::vector<Occluder*>& RenderWorld::occluders() {
    static std::vector<Occluder*> list;
    return list;
}

}  // namespace engine
