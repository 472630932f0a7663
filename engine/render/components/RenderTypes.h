#pragma once
// Makes sure every render type is in the type registry (scene files name them), even when the
// layer is linked statically and nothing else references a type's file. RenderModule calls it.
namespace engine {

void RegisterRenderTypes();

}  // namespace engine
