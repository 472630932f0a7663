#pragma once
// ResourcesSettings: the templates the framework spawns on demand.
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
}

namespace Vexa {

class ResourcesSettings : public engine::Asset {
    ENGINE_TYPE(ResourcesSettings, engine::Asset)
    engine::Ref<engine::Template> PlayerControllerTemplate;            // desktops
    engine::Ref<engine::Template> PlayerControllerTemplate_ForMobile;  // mobile platforms
    engine::Ref<engine::Template> RovoMainCamera;                      // the vehicle camera
    engine::Ref<engine::Template> DefaultGroundDetection;              // made when a scene has none
};

}  // namespace Vexa
