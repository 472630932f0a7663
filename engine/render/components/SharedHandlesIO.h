#pragma once
// Designer-field readers and writers for MeshRef and MaterialSlot. Include in .cpp files only
// (pulls in the JSON library through Reflect.h).
#include "engine/core/Reflect.h"
#include "engine/render/components/SharedHandles.h"

namespace engine {

template <>
struct FieldIO<MeshRef> {
    static void Read(MeshRef& v, const json& j, LoadContext& c);
    static json Write(const MeshRef& v, SaveContext& c);
};

template <>
struct FieldIO<MaterialSlot> {
    static void Read(MaterialSlot& v, const json& j, LoadContext& c);
    static json Write(const MaterialSlot& v, SaveContext& c);
};

}  // namespace engine
