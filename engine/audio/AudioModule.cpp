/*
 * Feeds the mixer once per frame: the listener pose first, then the fields of the registered
 * sources, and last the time step, so the output plays with this frame's values.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/mixer/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void AudioModule::LateFrame() {
    Mixer& mixer = Audio::mixer();

    AudioListener* listener = AudioListener::Current();
    const size_t listeners = audio_registry::Listeners().size();
    // Warns when the count changes to a value above one: going from 1 to 2 logs, staying at 2 is
    // quiet, and reaching 3 logs again.
    if (listeners > 1 && listeners != listenersSeen_)
        Log::Warning("{} audio listeners are enabled; the one on '{}' hears", listeners,
                     listener->gameObject()->name);
    listenersSeen_ = listeners;
    mixer.listenerPresent = listener != nullptr;
    if (listener) {
        const Transform* t = listener->transform();
        mixer.listener = {t->position(), t->right(), t->up(), t->forward()};
        // Having a listener rearms the warning, so losing it later is reported again.
        warnedNoListener_ = false;
    } else if (!mixer.voices().empty() && !warnedNoListener_) {
        Log::Warning("Sounds are playing but no AudioListener is enabled: nothing is heard");
        warnedNoListener_ = true;
    }

    for (AudioSource* source : audio_registry::Sources()) source->SyncToMixer();
    Audio::Update(Time::unscaledDeltaTime());
}

void AudioModule::Shutdown() {
    Audio::Shutdown();
}

}  // namespace engine
