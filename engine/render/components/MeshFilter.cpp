/*
 * Switches a filter between a shared mesh and its own copy; own_ records which one mesh_ holds.
 */
#include "engine/render/components/MeshFilter.h"

#include "engine/render/components/SharedHandlesIO.h"
#include "engine/render/data/Mesh.h"

namespace engine {

ENGINE_REGISTER(MeshFilter)

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
    t.Property("mesh", &MeshFilter::meshRef, &MeshFilter::SetMeshRef);
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    asset_.clear();
    own_ = false;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    asset_.clear();
    // A null mesh is never marked as owned.
    own_ = mesh_ != nullptr;
}

Mesh* MeshFilter::mesh() {
    if (!mesh_) return nullptr;
    if (!own_) {
        // Cloning before handing out a mutable pointer keeps edits away from other users of the
        // shared mesh.
        auto copy = mesh_->Clone();
        copy->name = mesh_->name + " Instance";
        mesh_ = std::move(copy);
        // The copy no longer matches the named asset, so meshRef() must stop reporting that name.
        asset_.clear();
        own_ = true;
    }
    return mesh_.get();
}

void MeshFilter::SetMeshRef(MeshRef ref) {
    mesh_ = std::move(ref.mesh);
    asset_ = std::move(ref.asset);
    own_ = false;
}

}  // namespace engine
