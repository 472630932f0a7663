#pragma once
// Asset: a data object loaded by name from content and shared by all scenes for the life of
// the process (settings assets, mesh and clip descriptions, templates).
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Asset : public Object {
    ENGINE_TYPE(Asset, Object)
    // Called once after the designer fields were read.
    virtual void OnLoaded() {}
};

}  // namespace engine
