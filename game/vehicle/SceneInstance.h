#pragma once
// SceneInstance<T, Rule>: the static `Instance` handle of a scene singleton, with the rule for
// a second instance written where the handle is declared:
//
//   static inline Vexa::SceneInstance<RaceController, Vexa::InstanceRule::KeepLast> Instance;
//   void Awake() override { Instance.Claim(this); }
//
// KeepLast: every new instance takes over (the managers and screens of a level).
// KeepFirst: the first instance stays; Claim answers false for a later one, which the class then
// removes or leaves idle as its own rule says (Singleton<T> destroys the duplicate component).
//
// It reads like the engine::Ref<T> it is (`if (X::Instance)`, `X::Instance->Foo()`, null once
// the object is destroyed). Claim and Release are how a class changes it; a plain assignment
// still compiles (tests clear it with `= nullptr`) but skips the rule.
#include <cstddef>

#include "engine/core/Ref.h"

namespace Vexa {

enum class InstanceRule { KeepLast, KeepFirst };

template <class T, InstanceRule Rule>
class SceneInstance : public engine::Ref<T> {
public:
    static constexpr InstanceRule kRule = Rule;

    // At creation: true when `self` is now the instance.
    bool Claim(T* self) {
        T* current = this->Get();
        if (Rule == InstanceRule::KeepFirst && current && current != self) return false;
        this->Reset(self);
        return true;
    }
    // At destruction or close: clears the handle when it still names `self`.
    void Release(const T* self) {
        if (this->Get() == self) this->Reset();
    }

    // A plain set, without the rule.
    SceneInstance& operator=(T* p) {
        this->Reset(p);
        return *this;
    }
    SceneInstance& operator=(std::nullptr_t) {
        this->Reset();
        return *this;
    }
};

}  // namespace Vexa
