#pragma once
// GroundDetection: the scene's surface records, one per GroundType, and the cache of ground
// entities by scene object. All lookups are static and use the scene's instance; a scene
// without one gets it from ResourcesSettings.DefaultGroundDetection on the first request for
// the default surface.
//
// Returned records belong to the instance and stay valid while it lives (the scene).
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/vehicle/GroundConfig.h"
#include "game/vehicle/IGroundEntity.h"
#include "game/vehicle/Singleton.h"

namespace Vexa {

class GroundDetection : public Singleton<GroundDetection> {
    ENGINE_TYPE(GroundDetection, Vexa::Singleton<GroundDetection>)

    Vexa::GroundType DefaultGroundType = Vexa::GroundType::Asphalt;
    std::vector<GroundConfig> Configs;

    // Cache by scene object (instance id); a cached null means "no entity there".
    std::unordered_map<int, engine::Ref<IGroundEntity>> GroundsDictionary;
    std::map<Vexa::GroundType, const GroundConfig*> ConfigsDict;
    const GroundConfig* DefaultGroundConfig = nullptr;

    static const GroundConfig* GetDefaultGroundConfig();
    static const GroundConfig* GetGroundConfig(Vexa::GroundType type);
    static IGroundEntity* GetGroundEntity(engine::GameObject* sceneObject);

    // The record answered when the scene has no GroundDetection (all zero).
    static const GroundConfig& EmptyConfig();

protected:
    void AwakeSingleton() override;
};

}  // namespace Vexa
