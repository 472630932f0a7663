#pragma once
// Singleton<T>: base of the vehicle framework's scene managers. The first instance created
// becomes `Instance`; a later one removes itself at its creation step. `Instance` reads null
// again once its object is destroyed.
//
// A derived manager declares ENGINE_TYPE(T, Vexa::Singleton<T>) and calls ReflectSingleton(t)
// from its Reflect so the designer flag is read from scene files.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "game/vehicle/SceneInstance.h"

namespace Vexa {

template <class T>
class Singleton : public engine::Behaviour {
public:
    // Keep the singleton's object alive across scene loads.
    bool dontDestroyOnLoad = false;

    static inline SceneInstance<T, InstanceRule::KeepFirst> Instance;

    void Awake() override {
        if (!Instance.Claim(static_cast<T*>(this))) {
            engine::Object::Destroy(this);
            return;
        }
        if (dontDestroyOnLoad && engine::Runtime::Current()) {
            engine::GameObject* root = gameObject();
            engine::DontDestroyOnLoad(root);
        }
        AwakeSingleton();
    }

protected:
    // The manager's own set-up, run once by the surviving instance.
    virtual void AwakeSingleton() {}

    template <class Builder>
    static void ReflectSingleton(Builder& t) {
        t.Field("dontDestroyOnLoad", static_cast<bool T::*>(&Singleton::dontDestroyOnLoad));
    }
};

}  // namespace Vexa
