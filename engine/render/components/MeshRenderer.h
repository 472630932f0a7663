#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on the same object, one material per
// sub-mesh.
#include <cstdint>

#include "engine/math/Mat4.h"
#include "engine/render/components/Renderer.h"

namespace engine {

class Mesh;

class MeshRenderer final : public Renderer {
    ENGINE_TYPE(MeshRenderer, Renderer)

    // The filter's current mesh, or null.
    const Mesh* drawnMesh() const;
    // World box of the mesh's bounds (a point at the object's position without a mesh).
    Bounds bounds() const override;
    // The object's local-to-world matrix, as last used for the bounds.
    Mat4 localToWorld() const;

private:
    void Refresh() const;
    mutable int cachedMeshId_ = 0;  // instance ids start at 1
    mutable uint64_t cachedMeshVersion_ = 0;
    mutable uint64_t cachedStamp_ = ~0ull;
    mutable Mat4 cachedMatrix_;
    mutable Bounds cachedBounds_;
};

}  // namespace engine
