#pragma once
// One playing sound in the mixer: a clip's samples, how to play them and where the play
// head is. Voices are the audio layer's own record of what plays, whatever the output: the
// null and capture outputs advance them directly, the OpenAL output mirrors them.
#include <cstdint>
#include <memory>

#include "engine/audio/PcmData.h"
#include "engine/math/Vec3.h"

namespace engine {

using VoiceId = uint32_t;  // 0 is "no voice"

struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;  // playback speed; negative plays backwards, 0 holds (silent)
    bool loop = false;
    bool mute = false;  // silent but the play head keeps moving
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    Vec3 position;
};

struct Voice {
    std::shared_ptr<const PcmData> clip;
    VoiceParams params;
    double cursor = 0.0;  // play head, in clip frames
    bool paused = false;
    uint32_t seeks = 0;  // counts jumps of the play head, so mirrors know to follow
    // Channel gains of the last rendered block, ramped from to avoid zipper clicks.
    float lastLeft = -1.0f;
    float lastRight = -1.0f;
};

}  // namespace engine
