/*
 * Exposes the coarse mesh as a reflected field; the component has no behaviour itself.
 */
#include "game/presentation/FarWheelMesh.h"

#include "engine/render/components/SharedHandlesIO.h"

namespace Vexa {

void FarWheelMesh::Reflect(engine::TypeBuilder<FarWheelMesh>& t) {
    t.Field("Mesh", &FarWheelMesh::Mesh);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::FarWheelMesh)
