#pragma once
// Meshes and materials made at run time have no asset name. So that a spawned copy of an
// object (which copies designer fields through their text form) finds the same mesh or
// material, the live ones are remembered by instance id while anything still holds them.
// Also the designer-field form of mesh and material slots.
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Mesh;
class Material;

void RememberMesh(const std::shared_ptr<Mesh>& mesh);
std::shared_ptr<Mesh> FindLiveMesh(int instanceId);
void RememberMaterial(const std::shared_ptr<Material>& material);
std::shared_ptr<Material> FindLiveMaterial(int instanceId);

// A MeshFilter's mesh. In content: an asset name (a MeshDescription), or an inline builder
// description {"builder": "box", ...}; copies of live objects use {"mesh": <instance id>}.
struct MeshRef {
    std::shared_ptr<Mesh> mesh;
    std::string asset;  // the MeshDescription it came from, if any
};

// One material of a renderer. In content: a Material asset name; copies of live objects use
// {"material": <instance id>} for materials made at run time.
struct MaterialSlot {
    Ref<Material> ref;               // the material drawn
    std::shared_ptr<Material> keep;  // keeps a run-time material alive (null for assets)
    bool ownInstance = false;        // made by Renderer::materials() for this renderer alone

    Material* get() const { return ref.Get(); }
};

}  // namespace engine
