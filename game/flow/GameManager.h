#pragma once
// GameManager: a viewer that turns an object and zooms an orthographic camera from two
// sliders. ProgressResetter only holds the currencies a reset would clear.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Slider;
}  // namespace engine
class CurrencySO;

class GameManager : public engine::Behaviour {
    ENGINE_TYPE(GameManager, engine::Behaviour)

    engine::Ref<engine::GameObject> asset;
    engine::Ref<engine::Slider> rotate;
    engine::Ref<engine::Slider> zoom;
    engine::Ref<engine::Camera> cam;

    void Update() override;
};

class ProgressResetter : public engine::Behaviour {
    ENGINE_TYPE(ProgressResetter, engine::Behaviour)

    std::vector<CurrencySO*> currencySOs;
};
