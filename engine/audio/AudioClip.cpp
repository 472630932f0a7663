/*
 * Turns a clip asset's recipe into samples. Reading "synth" stores the recipe as text, and
 * OnLoaded parses that text and synthesises the samples, so a loaded asset has its sound only
 * after OnLoaded. Samples are replaced as a whole block, never edited in place.
 */
#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include "engine/audio/synth/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

// The "synth" field of a clip asset is a recipe object; it is kept as text until OnLoaded
// builds the samples from it.
template <>
struct FieldIO<ClipRecipe> {
    static void Read(ClipRecipe& v, const json& j, LoadContext& c) {
        if (j.is_object())
            v.text = j.dump();
        else
            c.Warn("", "expected a recipe object like {\"recipe\": \"engine_loop\"}");
    }
    static json Write(const ClipRecipe& v, SaveContext&) {
        if (v.text.empty()) return nullptr;
        // With exceptions switched off, text that does not parse gives a discarded value instead
        // of throwing.
        return json::parse(v.text, nullptr, false);
    }
};

void AudioClip::Reflect(TypeBuilder<AudioClip>& t) {
    t.Field("synth", &AudioClip::recipe_);
}
ENGINE_REGISTER(AudioClip)

AudioClip::AudioClip() : data_(std::make_shared<PcmData>()) {}
AudioClip::AudioClip(PcmData data, std::string clipName)
    : data_(std::make_shared<const PcmData>(std::move(data))) {
    name = std::move(clipName);
}
AudioClip::~AudioClip() = default;

float AudioClip::length() const {
    // Both constructors fill data_, so it needs no null test even before OnLoaded.
    return static_cast<float>(data_->seconds());
}
int AudioClip::samples() const {
    return data_->frames();
}

void AudioClip::SetData(PcmData data) {
    data_ = std::make_shared<const PcmData>(std::move(data));
}

void AudioClip::OnLoaded() {
    // A "synth" field that was not an object also ends here, since Read left the text empty.
    if (recipe_.text.empty()) {
        Log::Error("Clip '{}' has no \"synth\" recipe; it stays silent", name);
        SetData(SilentPcm());
        return;
    }
    SetData(SynthesizePcm(json::parse(recipe_.text, nullptr, false), name));
}

}  // namespace engine
