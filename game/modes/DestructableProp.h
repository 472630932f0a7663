#pragma once
// DestructableProp: a prop a car smashes by driving through it. Its collider becomes a trigger;
// the first car that enters breaks it (after the first second of the game), the player's car
// scores its reward as chaos points. A squashed prop stays flat without collider; otherwise it
// is removed. An optional broken copy shows up in its place.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
}

class DestructableProp : public engine::Behaviour {
    ENGINE_TYPE(DestructableProp, engine::Behaviour)

    int _scoreReward = 10;
    engine::Ref<engine::Template> _destroyedTemplate;
    engine::Ref<engine::GameObject> destroyedGO;
    bool destroyed = false;
    bool splush = true;
    int MaxSearchDepth = 5;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Break(bool byPlayer);
};
