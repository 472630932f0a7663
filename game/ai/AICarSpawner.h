#pragma once
// AICarSpawner: puts the level's AI cars on their grid slots at creation: a copy of a car
// template per slot, each with a race or drift driver on the spawner's path. Levels use it so
// AI opponents need no per-car template of their own.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Template;
class Transform;
template <class S>
class RecordBuilder;
}  // namespace engine

namespace Vexa {

class AIPath;
class BaseAIConfigAsset;

class AICarSpawner : public engine::Behaviour {
    ENGINE_TYPE(AICarSpawner, engine::Behaviour)
public:
    struct Slot {
        std::string Name;
        engine::Ref<engine::Transform> Point;          // where the car starts, facing its way
        std::string Driver = "Race";                   // "Race" or "Drift"
        engine::Ref<BaseAIConfigAsset> AIConfigAsset;  // none: the path's
        engine::Color Paint = engine::Color(0.8f, 0.1f, 0.1f, 1.0f);
        bool HasPaint = false;
        static void Reflect(engine::RecordBuilder<Slot>& r);
    };

    engine::Ref<engine::Template> CarTemplate;
    engine::Ref<AIPath> Path;
    std::vector<Slot> Slots;

protected:
    void Awake() override;
};

}  // namespace Vexa
