#pragma once
// SoundsManager: the scene's clips for doors, switches and lamps, and one-shot sounds played at
// a point by a throw-away object.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class AudioClip;
}

class SoundsManager : public engine::Behaviour {
    ENGINE_TYPE(SoundsManager, engine::Behaviour)

public:
    static inline Vexa::SceneInstance<SoundsManager, Vexa::InstanceRule::KeepLast> Instance;

    engine::Ref<engine::AudioClip> DoorOpenClip;
    engine::Ref<engine::AudioClip> DoorShutClip;
    engine::Ref<engine::AudioClip> DoorUnlockClip;
    engine::Ref<engine::AudioClip> DoorUnableToOpenClip;
    engine::Ref<engine::AudioClip> LightSwitchClip;
    engine::Ref<engine::AudioClip> LightBulbPopClip;
    engine::Ref<engine::AudioClip> FlashLightClip;

    void Awake() override { Instance.Claim(this); }
    void OnDestroy() override { Instance.Release(this); }

    // Plays `clip` once at `pos` from an object named `name` that removes itself after the
    // clip. Returns that object (null when there is no clip).
    engine::GameObject* PlaySoundOnceAtPosition(engine::AudioClip* clip, const engine::Vec3& pos,
                                                const char* name = "SFX_");
    engine::GameObject* SFX_LightBulbPop(const engine::Vec3& pos);
};
