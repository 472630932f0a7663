#pragma once
// MeshFilter: which mesh an object draws (with a MeshRenderer) and deforms.
// sharedMesh() is the mesh as assigned, possibly shared with other objects (an asset).
// mesh() gives this object its own copy, made on the first call; from then on sharedMesh()
// is that copy too. Assigning a new shared mesh ends the copy.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/components/SharedHandles.h"

namespace engine {

class Mesh;

class MeshFilter final : public Component {
    ENGINE_TYPE(MeshFilter, Component)

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // Own copy (null when there is no mesh at all).
    Mesh* mesh();
    // Hands the filter a mesh as its own (no copy is made by mesh()).
    void SetMesh(std::shared_ptr<Mesh> mesh);
    bool hasOwnMesh() const { return own_; }

    // Designer field: a MeshDescription asset name or an inline builder description.
    MeshRef meshRef() const { return {mesh_, asset_}; }
    void SetMeshRef(MeshRef ref);

private:
    std::shared_ptr<Mesh> mesh_;
    std::string asset_;
    bool own_ = false;
};

}  // namespace engine
