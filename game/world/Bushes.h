#pragma once
// Bushes a car drives through: BushSplush flattens (and scores chaos), BushDestructable is
// swapped for its broken copy.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
}

// The car the collider belongs to: on its object or up to `maxDepth` parents above (none when
// `maxDepth` is below 1).
bool IsCarCollider(engine::Collider& collider, int maxDepth);

class BushDestructable : public engine::Behaviour {
    ENGINE_TYPE(BushDestructable, engine::Behaviour)

public:
    engine::Ref<engine::Template> brokenTemplate;
    int MaxSearchDepth = 1;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static int Broken() { return broken_; }

private:
    engine::Ref<engine::GameObject> destroyedObject;
    static inline int broken_ = 0;
};

class BushSplush : public engine::Behaviour {
    ENGINE_TYPE(BushSplush, engine::Behaviour)

public:
    static constexpr float kGraceS = 1.0f;  // a level's first second flattens nothing
    int scoreReward = 5;
    bool destroyed = false;
    int MaxSearchDepth = 5;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static int Flattened() { return flattened_; }

private:
    static inline int flattened_ = 0;
};
