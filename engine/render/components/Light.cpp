/*
 * Describes a light to the reflection system and keeps it in RenderWorld's list of lights from
 * OnEnable until OnDisable or destruction.
 */
#include "engine/render/components/Light.h"

#include "engine/core/Reflect.h"
#include "engine/render/components/RenderWorld.h"

namespace engine {

ENGINE_REGISTER(Light)

void Light::Reflect(TypeBuilder<Light>& t) {
    // The field is called lightType in data although the member is type; renaming the string would
    // break data that uses it.
    t.Field("lightType", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("cullingMask", &Light::cullingMask);
}

Light::Light() = default;
Light::~Light() {
    RenderWorld::Remove(RenderWorld::lights(), this);
}
void Light::OnEnable() {
    RenderWorld::Add(RenderWorld::lights(), this);
}
void Light::OnDisable() {
    RenderWorld::Remove(RenderWorld::lights(), this);
}

}  // namespace engine
