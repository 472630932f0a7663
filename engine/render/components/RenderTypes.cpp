/*
 * Refers to each listed type through a StaticType() call, which is enough for the linker to pull
 * that type's object file out of a static library.
 */
#include "engine/render/components/RenderTypes.h"

#include "engine/render/components/Animator.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/PostProcessVolume.h"
#include "engine/render/components/TrailRenderer.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/MeshDescription.h"

namespace engine {

// The returned types are discarded, as the reference is what counts. A new render type that scene
// files name needs its own line here.
void RegisterRenderTypes() {
    (void)Material::StaticType();
    (void)MeshDescription::StaticType();
    (void)MeshFilter::StaticType();
    (void)MeshRenderer::StaticType();
    (void)TrailRenderer::StaticType();
    (void)Camera::StaticType();
    (void)Light::StaticType();
    (void)ParticleSystem::StaticType();
    (void)PostProcessVolume::StaticType();
    (void)Animator::StaticType();
}

}  // namespace engine
