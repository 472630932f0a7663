/*
 * Finds the mesh to draw through the sibling MeshFilter and caches its world matrix and bounds,
 * which both getters refresh on demand.
 */
#include "engine/render/components/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/data/CameraMath.h"
#include "engine/render/data/Mesh.h"

namespace engine {

ENGINE_REGISTER(MeshRenderer)

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>&) {}

const Mesh* MeshRenderer::drawnMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}

void MeshRenderer::Refresh() const {
    const Mesh* mesh = drawnMesh();
    const Transform* t = transform();
    const uint64_t stamp = t ? t->WorldStamp() : 0;
    const uint64_t version = mesh ? mesh->version() : 0;
    const int id = mesh ? mesh->GetInstanceID() : 0;
    // All three keys must match to reuse the cache. The initial stamp of all ones differs from the
    // 0 used without a transform, so even an object with neither mesh nor transform fills the
    // cache on its first call.
    if (id == cachedMeshId_ && version == cachedMeshVersion_ && stamp == cachedStamp_) return;
    cachedMeshId_ = id;
    cachedMeshVersion_ = version;
    cachedStamp_ = stamp;
    cachedMatrix_ = t ? t->localToWorldMatrix() : Mat4::Identity();
    // Uses the matrix stored just above, so bounds and matrix always belong together.
    cachedBounds_ = mesh ? TransformBounds(cachedMatrix_, mesh->bounds())
                         : Bounds(cachedMatrix_.GetPosition(), Vec3::Zero());
}

Bounds MeshRenderer::bounds() const {
    Refresh();
    return cachedBounds_;
}

Mat4 MeshRenderer::localToWorld() const {
    Refresh();
    return cachedMatrix_;
}

}  // namespace engine
