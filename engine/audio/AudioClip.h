#pragma once
// AudioClip: a sound asset. The game ships no recordings, so a clip asset names a synthesis
// recipe and its parameters and the samples are made when the asset loads:
//   content/assets/<name>.json  {"type": "AudioClip",
//                                "synth": {"recipe": "engine_loop", "base_hz": 90}}
// Clips made in code (BuildClip, tests) hold their samples directly.
#include <memory>
#include <string>

#include "engine/audio/PcmData.h"
#include "engine/core/Asset.h"

namespace engine {

// The recipe a clip asset names, kept as JSON text so this header stays free of the JSON
// library.
struct ClipRecipe {
    std::string text;
};

class AudioClip final : public Asset {
    ENGINE_TYPE(AudioClip, Asset)
    AudioClip();
    explicit AudioClip(PcmData data, std::string clipName = "");
    ~AudioClip() override;

    // Duration in seconds.
    float length() const;
    // Length in sample frames (per channel).
    int samples() const;
    int frequency() const { return data_->frequency; }
    int channels() const { return data_->channels; }

    // Shared, immutable samples; what the mixer and the backends hold while playing.
    const std::shared_ptr<const PcmData>& data() const { return data_; }
    // Replaces the samples. Voices already playing keep the old ones until they end.
    void SetData(PcmData data);

    // The recipe this clip was built from (empty for clips made from samples), as JSON text.
    const std::string& recipe() const { return recipe_.text; }

    void OnLoaded() override;

private:
    std::shared_ptr<const PcmData> data_;
    ClipRecipe recipe_;
};

}  // namespace engine
