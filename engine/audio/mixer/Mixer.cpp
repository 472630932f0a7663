/*
 * Keeps the table of voices and moves their play heads, either silently through Advance or while
 * mixing stereo through Render. Both drop a voice once RanOut reports its end, so an id can go
 * stale between calls; methods that take an id look it up and do nothing, or return a neutral
 * value, when it is gone. Start and SetParams admit only finite numbers, which lets the stepping
 * code turn cursors into sample indexes.
 */
#include "engine/audio/mixer/Mixer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {
namespace {
// A head held at pitch 0 would repeat one sample as a constant offset, so LevelOf silences pitches
// this small.
constexpr float kSilentPitch = 1e-6f;

// The two distances are not tested because LogRolloff replaces non-finite ones itself.
bool Finite(const VoiceParams& p) {
    return std::isfinite(p.volume) && std::isfinite(p.pitch) && std::isfinite(p.spatialBlend) &&
           std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
           std::isfinite(p.position.z);
}

// Using floor makes backwards play work too: with 10 frames, 23 becomes 3 and -3 becomes 7.
double Wrap(double cursor, double frames) {
    if (cursor >= 0.0 && cursor < frames) return cursor;
    const double w = cursor - frames * std::floor(cursor / frames);
    return w >= frames ? 0.0 : w;  // guards rounding at the top
}

// Frame 0 still counts as playable, so a backwards voice ends only below it, while a forward one
// ends on reaching the frame count.
bool RanOut(const Voice& v, double frames) {
    return !v.params.loop && (v.cursor >= frames || v.cursor < 0.0);
}
}  // namespace

Mixer::Mixer(int outputRate) : outputRate_(std::max(outputRate, 1000)) {}

VoiceId Mixer::Start(std::shared_ptr<const PcmData> clip, const VoiceParams& params,
                     double startSeconds) {
    if (!clip || clip->frames() <= 0 || clip->frequency <= 0) return 0;
    Voice v;
    v.params = params;
    // One bad number resets the whole set to defaults, loop and mute included.
    if (!Finite(v.params)) v.params = VoiceParams{};
    v.cursor = std::max(0.0, std::isfinite(startSeconds) ? startSeconds : 0.0) * clip->frequency;
    // Past the end a one-shot has nothing left to play, but a loop wraps: 2.5 s into a 1 s clip
    // starts at 0.5 s.
    if (v.cursor >= clip->frames()) {
        if (!params.loop) return 0;
        v.cursor = Wrap(v.cursor, clip->frames());
    }
    v.clip = std::move(clip);
    const VoiceId id = nextId_++;
    // Id 0 means no voice, so it is skipped when the counter overflows.
    if (nextId_ == 0) nextId_ = 1;
    voices_.emplace(id, std::move(v));
    return id;
}

void Mixer::Stop(VoiceId id) {
    voices_.erase(id);
}
void Mixer::StopAll() {
    voices_.clear();
}

// Looks only at the voice's own flag; pausing the whole mixer does not change the answer.
bool Mixer::IsPlaying(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && !it->second.paused;
}

void Mixer::SetPaused(VoiceId id, bool isPaused) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = isPaused;
}

bool Mixer::SetParams(VoiceId id, const VoiceParams& params) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !Finite(params)) return false;
    it->second.params = params;
    return true;
}

double Mixer::Time(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return 0.0;
    return it->second.cursor / it->second.clip->frequency;
}

// Seeking a one-shot to its end leaves it in the table with the cursor at the frame count, for a
// later step to remove. A loop goes to frame 0 instead.
void Mixer::SetTime(VoiceId id, double seconds) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !std::isfinite(seconds)) return;
    Voice& v = it->second;
    const double frames = v.clip->frames();
    v.cursor = std::clamp(seconds * v.clip->frequency, 0.0, frames);
    if (v.params.loop) v.cursor = Wrap(v.cursor, frames);
    ++v.seeks;
}

// The pointer refers into the map and dies with the voice, which Advance or Render may erase, so
// don't keep it across them.
const Voice* Mixer::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

SpatialGains Mixer::GainsFor(const Voice& v) const {
    return Spatialize(v.params.position, v.params.spatialBlend, v.params.minDistance,
                      v.params.maxDistance, listener);
}

float Mixer::LevelOf(const Voice& v) {
    if (v.params.mute || std::fabs(v.params.pitch) < kSilentPitch) return 0.0f;
    return std::max(v.params.volume, 0.0f);
}

float Mixer::OutputLevel() const {
    if (paused || !listenerPresent || !std::isfinite(masterVolume)) return 0.0f;
    return std::max(masterVolume, 0.0f);
}

void Mixer::Advance(double seconds) {
    // Written as a negated test so that NaN is rejected as well.
    if (paused || !(seconds > 0.0)) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const double frames = v.clip->frames();
        if (!v.paused) {
            // Half a second of a 44100 Hz clip at pitch 2 moves the head 44100 frames.
            v.cursor += seconds * v.clip->frequency * v.params.pitch;
            if (v.params.loop) v.cursor = Wrap(v.cursor, frames);
        }
        it = RanOut(v, frames) ? voices_.erase(it) : std::next(it);
    }
}

void Mixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    // Cleared before the pause test, so a paused mixer gives silence and not old buffer contents.
    // The voices then add into it.
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    if (paused) return;
    for (auto it = voices_.begin(); it != voices_.end();)
        it = Step(it->second, out, frames) ? std::next(it) : voices_.erase(it);
}

bool Mixer::Step(Voice& v, float* out, int outFrames) {
    const PcmData& clip = *v.clip;
    const long n = clip.frames();
    const int ch = clip.channels;
    if (n <= 0 || ch <= 0) return false;
    if (v.paused) return true;

    // Clip frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output moves 0.5 each
    // time.
    const double step = static_cast<double>(v.params.pitch) * clip.frequency / outputRate_;
    const SpatialGains g = GainsFor(v);
    const float level = LevelOf(v) * OutputLevel() * g.attenuation;
    const float left = level * g.left, right = level * g.right;
    // Ramp from the last block's gains to these over the block.
    const float fromLeft = v.lastLeft < 0.0f ? left : v.lastLeft;
    // A negative stored gain marks a voice not yet rendered, which starts at its target level
    // without a fade.
    const float fromRight = v.lastRight < 0.0f ? right : v.lastRight;
    // Stored for silent blocks too, so a voice that is unmuted ramps up from 0.
    v.lastLeft = left;
    v.lastRight = right;
    // The old gains count as well, so a voice muted since the last block still fades out.
    const bool audible =
        out && (left > 0.0f || right > 0.0f || fromLeft > 0.0f || fromRight > 0.0f);
    const float* s = clip.samples.data();
    const int second = ch > 1 ? 1 : 0;  // channel heard on the right

    for (int i = 0; i < outFrames; ++i) {
        // Tested before reading, which keeps the index below within 0 to n - 1.
        if (RanOut(v, static_cast<double>(n))) return false;
        if (audible) {
            const long i0 = static_cast<long>(v.cursor);
            const float frac = static_cast<float>(v.cursor - static_cast<double>(i0));
            // The last frame blends towards frame 0 in a loop, or towards silence in a one-shot.
            const long i1 = i0 + 1 < n ? i0 + 1 : (v.params.loop ? 0 : -1);
            const float* a = s + i0 * ch;
            const float aL = a[0], aR = a[second];
            const float bL = i1 >= 0 ? s[i1 * ch] : 0.0f;
            const float bR = i1 >= 0 ? s[i1 * ch + second] : 0.0f;
            // Reaches exactly 1 on the last frame, so the next block's ramp continues without a
            // step.
            const float t = static_cast<float>(i + 1) / static_cast<float>(outFrames);
            const float gl = fromLeft + (left - fromLeft) * t;
            const float gr = fromRight + (right - fromRight) * t;
            // Linear interpolation: cursor 10.25 takes 0.75 of frame 10 and 0.25 of frame 11.
            out[2 * i] += (aL + (bL - aL) * frac) * gl;
            out[2 * i + 1] += (aR + (bR - aR) * frac) * gr;
        }
        v.cursor += step;
        if (v.params.loop) v.cursor = Wrap(v.cursor, static_cast<double>(n));
    }
    // Catches a voice that ended on the block's last frame, so it is removed now and not a block
    // later.
    return !RanOut(v, static_cast<double>(n));
}

}  // namespace engine
