/*
 * Answers which surface record and which ground entity apply, through static lookups on the
 * scene's one instance. AwakeSingleton indexes Configs by type, and the lookups then read that
 * index and fall back to the default record. Ground entities are looked up once per scene object
 * and cached.
 */
#include "game/vehicle/GroundDetection.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "game/ExecutionOrder.h"
#include "game/vehicle/GroundType.h"
#include "game/vehicle/Settings.h"

namespace Vexa {

void GroundDetection::Reflect(engine::TypeBuilder<GroundDetection>& t) {
    ReflectSingleton(t);
    t.Field("DefaultGroundType", &GroundDetection::DefaultGroundType)
        .Field("Configs", &GroundDetection::Configs)
        .ExecutionOrder(order::kGroundDetection);
}

void GroundDetection::AwakeSingleton() {
    ConfigsDict.clear();
    for (const GroundConfig& config : Configs) {
        if (ConfigsDict.contains(config.GroundType)) {
            // The first record of a type wins; later ones are logged and ignored.
            engine::Log::Error("Has duplicate type configs");
            continue;
        }
        // Stores pointers into Configs, so the vector must not grow, shrink or be reassigned after
        // this, or the index and DefaultGroundConfig dangle.
        ConfigsDict.emplace(config.GroundType, &config);
    }
    auto it = ConfigsDict.find(DefaultGroundType);
    DefaultGroundConfig = it != ConfigsDict.end() ? it->second : nullptr;
    if (!DefaultGroundConfig)
        engine::Log::Error("GroundDetection '{}': no config for the default ground type {}",
                           gameObject()->name, static_cast<int>(DefaultGroundType));
}

const GroundConfig& GroundDetection::EmptyConfig() {
    static const GroundConfig empty;
    return empty;
}

const GroundConfig* GroundDetection::GetDefaultGroundConfig() {
    if (!Instance) {
        engine::Template* source = B::ResourcesSettings()->DefaultGroundDetection.Get();
        if (source) {
            engine::Instantiate(source);
            // Spawning is expected to set Instance as a side effect, so it is tested again rather
            // than using the spawned object.
            if (Instance)
                engine::Log::Info("GroundDetection has been created");
            else
                engine::Log::Error("DefaultGroundDetection template '{}' has no GroundDetection",
                                   source->name);
        } else {
            engine::Log::Error("ResourcesSettings has no DefaultGroundDetection template");
        }
    }
    // Still no instance: this call logs and answers the empty record, not null. With an instance
    // the result can be null, when the default type has no record.
    if (!Instance) return GetGroundConfig(Vexa::GroundType::Default);
    return Instance->DefaultGroundConfig;
}

const GroundConfig* GroundDetection::GetGroundConfig(Vexa::GroundType type) {
    if (!Instance) {
        engine::Log::Error("Scene without GroundDetection");
        return &EmptyConfig();
    }
    auto it = Instance->ConfigsDict.find(type);
    // A type without a record gets the default one, which may itself be null.
    return it != Instance->ConfigsDict.end() ? it->second : Instance->DefaultGroundConfig;
}

IGroundEntity* GroundDetection::GetGroundEntity(engine::GameObject* sceneObject) {
    if (!Instance) {
        engine::Log::Error("Scene without GroundDetection");
        return nullptr;
    }
    if (!sceneObject) return nullptr;
    auto& cache = Instance->GroundsDictionary;
    const int id = sceneObject->GetInstanceID();
    // A cached null also ends the search here, so plain objects are not queried again. An entity
    // added to an object after its first lookup is therefore not seen.
    if (auto it = cache.find(id); it != cache.end()) return it->second.Get();
    IGroundEntity* entity = sceneObject->GetComponent<IGroundEntity>();
    cache.emplace(id, engine::Ref<IGroundEntity>(entity));
    return entity;
}

// The interface has no fields of its own to reflect.
void IGroundEntity::Reflect(engine::TypeBuilder<IGroundEntity>&) {}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::GroundDetection)
ENGINE_REGISTER(Vexa::IGroundEntity)
