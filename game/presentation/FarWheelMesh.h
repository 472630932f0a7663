#pragma once
// FarWheelMesh: a wheel's coarser mesh for far away (fewer segments round the axle, the same
// tyre, rim and disc sub-meshes), which FarWheels gives the still copy of this wheel. On the
// wheel's own object, beside its MeshFilter.
#include "engine/core/GameObject.h"
#include "engine/render/components/SharedHandles.h"

namespace Vexa {

class FarWheelMesh : public engine::Behaviour {
    ENGINE_TYPE(FarWheelMesh, engine::Behaviour)

    engine::MeshRef Mesh;
};

}  // namespace Vexa
