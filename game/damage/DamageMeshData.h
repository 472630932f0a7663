#pragma once
// DamageMeshData: one deformable mesh of a vehicle: where its vertices live, the collider
// that follows it, and its undamaged and current vertices.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/damage/LocalNormals.h"

namespace engine {
class Mesh;
class MeshCollider;
class Transform;
}  // namespace engine

namespace Vexa {

struct DamageMeshData {
    engine::Ref<engine::Transform> transform;  // its local space is the vertices' space
    engine::Ref<engine::MeshCollider> meshCollider;
    bool Damaged = false;
    std::vector<engine::Vec3> InitialVerts;
    std::vector<engine::Vec3> Verts;
    std::vector<engine::Vec3> InitialNormals;  // restored with the vertices (empty: none)
    std::shared_ptr<engine::Mesh> mesh;        // the vehicle's own copy that is deformed
    LocalNormals normals;                      // refreshes only the normals a dent changed
    std::vector<uint32_t> ColliderTriangles;   // what the collider is given with the vertices
};

}  // namespace Vexa
