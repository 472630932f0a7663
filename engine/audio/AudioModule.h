#pragma once
// AudioModule: the audio layer's hook in the frame loop. After LateUpdate it hands the
// listener's pose and every enabled source's fields and position to the mixer, then lets
// the output play one frame of unscaled time (sound is not slowed by the time scale;
// pitch is the way to do that). Register it with the runtime:
//   runtime.AddModule(std::make_unique<engine::AudioModule>());
// after choosing the output with Audio::Configure.
#include <cstddef>

#include "engine/core/EngineModule.h"

namespace engine {

class AudioModule final : public EngineModule {
public:
    const char* Name() const override { return "audio"; }
    void LateFrame() override;
    // Closes the output (finishing a capture file).
    void Shutdown() override;

private:
    bool warnedNoListener_ = false;
    size_t listenersSeen_ = 0;
};

}  // namespace engine
