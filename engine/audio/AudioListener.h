#pragma once
// AudioListener: where the game is heard from (usually the camera or the player's car).
// With several enabled listeners the most recently enabled one hears; with none, nothing
// is heard (time still passes). The global volume and pause act on everything.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
    ENGINE_TYPE(AudioListener, Behaviour)
    ~AudioListener() override;

    // Master volume in [0, 1] (default 1).
    static float volume();
    static void SetVolume(float volume);
    // While paused every sound holds where it is and nothing is heard.
    static bool pause();
    static void SetPause(bool paused);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The listener that hears now, or null.
    static AudioListener* Current();
};

}  // namespace engine
