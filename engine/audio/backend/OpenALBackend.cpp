// OpenAL Soft output for windowed hosts. The mixer's voices stay the record of what plays;
// each update mirrors them onto OpenAL sources (one per voice, clip buffers uploaded once
// and shared) and then advances the voices like the other outputs do.
//
// Loudness and direction come from the same code the software mixer uses (Spatialize), so
// OpenAL's own distance model is off and every source sits, relative to the listener, in
// the direction it is heard from. OpenAL is right-handed with -Z ahead; our frame is
// left-handed with +Z ahead, so the forward axis flips on the way in.
#include "al.h"
#include "alc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/backend/AudioBackend.h"
#include "engine/audio/mixer/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The state last sent to OpenAL for one voice, which lets Sync send loop, offset and pause only
// when they change. The clip pointer is used for comparison and is not dereferenced, so it may
// outlive the samples.
struct Mirrored {
    ALuint source = 0;
    const PcmData* clip = nullptr;
    uint32_t seeks = 0;
    bool loop = false;
    bool paused = false;
};

// The pointer is weak so that this cache does not keep samples alive; its expiry tells
// ReleaseUnusedBuffers that the OpenAL copy can go.
struct UploadedBuffer {
    std::weak_ptr<const PcmData> data;
    ALuint buffer = 0;
};

class OpenALBackend final : public AudioBackend {
public:
    ~OpenALBackend() override { Close(); }

    bool Open() {
        device_ = alcOpenDevice(nullptr);
        if (!device_) {
            Log::Warning("No sound device could be opened; audio runs silent");
            return false;
        }
        context_ = alcCreateContext(device_, nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) {
            Log::Warning("The sound device '{}' has no usable context; audio runs silent",
                         DeviceName());
            // Runs after the warning because DeviceName needs the open device. context_ may still
            // be null here, which Close allows for.
            Close();
            return false;
        }
        alDistanceModel(AL_NONE);
        alDopplerFactor(0.0f);
        Log::Info("Audio output: {}", DeviceName());
        return true;
    }

    AudioBackendKind kind() const override { return AudioBackendKind::OpenAL; }

    void Update(Mixer& mixer, double seconds) override {
        // After Close there is no context, but time must still pass so that play state keeps
        // moving.
        if (!context_) {
            mixer.Advance(seconds);
            return;
        }
        alListenerf(AL_GAIN, mixer.OutputLevel());
        const bool allPaused = mixer.paused;

        // Sources whose voices are gone.
        for (auto it = mirrored_.begin(); it != mirrored_.end();) {
            const Voice* v = mixer.Find(it->first);
            // A source is dropped when its voice has gone or now plays other samples. In the
            // second case the loop below creates a new source for the same id.
            if (!v || v->clip.get() != it->second.clip) {
                alSourceStop(it->second.source);
                alDeleteSources(1, &it->second.source);
                it = mirrored_.erase(it);
            } else {
                ++it;
            }
        }

        for (const auto& [id, voice] : mixer.voices()) {
            auto it = mirrored_.find(id);
            if (it == mirrored_.end()) {
                Mirrored m;
                // A failed voice gets no entry in mirrored_, so it is tried again on the next
                // update and may be heard once a source is free.
                if (!Create(voice, m)) continue;
                it = mirrored_.emplace(id, m).first;
            }
            Sync(mixer, voice, it->second, allPaused);
        }
        // Comes after the stale sources are deleted, because OpenAL refuses to delete a buffer
        // that is still attached to a source.
        ReleaseUnusedBuffers();
        // Advancing comes last, so a new voice is mirrored at its current cursor before this
        // update's time moves it.
        mixer.Advance(seconds);
    }

    void Close() override {
        // Makes a second call harmless: the destructor calls Close again after an explicit one,
        // and device_ is null by then.
        if (!device_) return;
        // Teardown runs from dependent to owner: sources, then the buffers they use, then the
        // context, then the device. The context is made non-current first because a current one
        // cannot be destroyed.
        for (auto& [id, m] : mirrored_) {
            alSourceStop(m.source);
            alDeleteSources(1, &m.source);
        }
        mirrored_.clear();
        for (auto& b : buffers_) alDeleteBuffers(1, &b.second.buffer);
        buffers_.clear();
        alcMakeContextCurrent(nullptr);
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
    }

private:
    const char* DeviceName() const {
        const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
        return n ? n : "?";
    }

    // Returns the OpenAL buffer for these samples, uploading them on first use so that voices
    // sharing a clip share one buffer. Returns 0 when OpenAL refuses the upload, and nothing is
    // cached then.
    ALuint BufferFor(const std::shared_ptr<const PcmData>& data) {
        auto it = buffers_.find(data.get());
        if (it != buffers_.end() && !it->second.data.expired()) return it->second.buffer;
        if (it != buffers_.end()) {  // same address, new data: the old one is gone
            alDeleteBuffers(1, &it->second.buffer);
            buffers_.erase(it);
        }
        // Only the mono and stereo 16-bit formats are used, so a clip with more channels keeps its
        // first two. The read below still steps by the clip's real channel count: in a 6-channel
        // clip, frame 1 starts at sample 6.
        const int ch = std::clamp(data->channels, 1, 2);
        const size_t frames = static_cast<size_t>(data->frames());
        std::vector<int16_t> pcm(frames * static_cast<size_t>(ch));
        for (size_t f = 0; f < frames; ++f)
            for (int c = 0; c < ch; ++c) {
                // Non-finite samples become silence, and the clamp keeps the product inside 16
                // bits: 1.5 becomes 32767 and -1.5 becomes -32767.
                const float v = data->samples[f * data->channels + c];
                pcm[f * ch + c] = static_cast<int16_t>(
                    std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, -1.0f, 1.0f) * 32767.0f));
            }
        ALuint buffer = 0;
        // Clears any earlier error, so the check below speaks for the buffer calls alone.
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, ch == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), data->frequency);
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("OpenAL refused a clip buffer ({} frames at {} Hz)", frames,
                         data->frequency);
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers_[data.get()] = {data, buffer};
        return buffer;
    }

    bool Create(const Voice& voice, Mirrored& m) {
        const ALuint buffer = BufferFor(voice.clip);
        if (!buffer) return false;
        alGetError();
        alGenSources(1, &m.source);
        if (alGetError() != AL_NO_ERROR) {
            // Failed voices are retried each update, so without this flag the warning would repeat
            // every frame.
            if (!warnedSources_)
                Log::Warning("OpenAL ran out of sources; some sounds are not heard");
            warnedSources_ = true;
            return false;
        }
        m.clip = voice.clip.get();
        alSourcei(m.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(m.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(m.source, AL_ROLLOFF_FACTOR, 0.0f);
        m.loop = voice.params.loop;
        alSourcei(m.source, AL_LOOPING, m.loop ? AL_TRUE : AL_FALSE);
        // The cursor counts frames while OpenAL wants seconds: 22050 at 44100 Hz is 0.5. A voice
        // first mirrored partway through starts at the right place.
        alSourcef(m.source, AL_SEC_OFFSET,
                  static_cast<float>(voice.cursor / voice.clip->frequency));
        m.seeks = voice.seeks;
        m.paused = true;  // Sync starts it
        return true;
    }

    void Sync(const Mixer& mixer, const Voice& voice, Mirrored& m, bool allPaused) {
        const SpatialGains g = mixer.GainsFor(voice);
        alSourcef(m.source, AL_GAIN, Mixer::LevelOf(voice) * g.attenuation);
        // OpenAL takes no negative pitch, so the speed goes in without its sign and with a small
        // floor: -1.5 becomes 1.5 and 0 becomes 0.001.
        alSourcef(m.source, AL_PITCH, std::max(std::fabs(voice.params.pitch), 1e-3f));
        const Vec3 d = g.localDirection;
        alSource3f(m.source, AL_POSITION, d.x, d.y, -d.z);
        if (voice.params.loop != m.loop) {
            m.loop = voice.params.loop;
            alSourcei(m.source, AL_LOOPING, m.loop ? AL_TRUE : AL_FALSE);
        }
        // The seek counter shows that the cursor was moved on purpose. Setting the offset on each
        // update would keep interrupting smooth playback.
        if (voice.seeks != m.seeks) {
            m.seeks = voice.seeks;
            alSourcef(m.source, AL_SEC_OFFSET,
                      static_cast<float>(voice.cursor / voice.clip->frequency));
        }
        const bool shouldPause = voice.paused || allPaused;
        // Acts on changes alone, because calling alSourcePlay on a source that is already playing
        // restarts it from the beginning.
        if (shouldPause && !m.paused) {
            alSourcePause(m.source);
        } else if (!shouldPause && m.paused) {
            alSourcePlay(m.source);
        }
        m.paused = shouldPause;
    }

    void ReleaseUnusedBuffers() {
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            if (!it->second.data.expired()) {
                ++it;
                continue;
            }
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        }
    }

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::map<VoiceId, Mirrored> mirrored_;
    std::map<const PcmData*, UploadedBuffer> buffers_;
    bool warnedSources_ = false;
};
}  // namespace

std::unique_ptr<AudioBackend> OpenOpenALBackend() {
    auto backend = std::make_unique<OpenALBackend>();
    if (!backend->Open()) return nullptr;
    return backend;
}

}  // namespace engine
