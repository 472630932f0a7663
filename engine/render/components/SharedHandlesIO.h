#pragma once
// Designer-field readers and writers for MeshRef and MaterialSlot (defined in
// SharedHandles.cpp).
#include "engine/core/Reflect.h"
#include "engine/render/components/SharedHandles.h"

namespace engine {

template <>
struct FieldIO<MeshRef> {
    ENGINE_FIELD_IO_OUT_OF_LINE(MeshRef)
};

template <>
struct FieldIO<MaterialSlot> {
    ENGINE_FIELD_IO_OUT_OF_LINE(MaterialSlot)
};

}  // namespace engine
