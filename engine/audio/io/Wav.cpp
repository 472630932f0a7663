/*
 * Writes float audio as 16-bit PCM WAV and reads such files back into PcmData. The writer puts
 * down a header with zero sizes, appends blocks while counting frames, and has Flush rewrite the
 * header from that count, so the file is readable after each flush. Close flushes before closing.
 * The reader loads the whole file and walks its chunks until it reaches the sample data.
 */
#include "engine/audio/io/Wav.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
// WAV is little-endian; write byte by byte so the host's order never matters.
void Put16(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
}
void Put32(unsigned char* p, uint32_t v) {
    Put16(p, v & 0xffff);
    Put16(p + 2, v >> 16);
}
uint32_t Get16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
uint32_t Get32(const unsigned char* p) {
    return Get16(p) | (Get16(p + 2) << 16);
}

using HeaderBytes = std::array<unsigned char, 44>;

// The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44 plus the data. One
// second of stereo at 48000 Hz has 192000 data bytes, a RIFF size of 192036, a byte rate of 192000
// and 4 bytes per frame.
HeaderBytes Header(int rate, int channels, uint32_t dataBytes) {
    HeaderBytes h{};
    std::memcpy(h.data(), "RIFF", 4);
    Put32(h.data() + 4, 36 + dataBytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    Put32(h.data() + 16, 16);
    Put16(h.data() + 20, 1);  // PCM
    Put16(h.data() + 22, static_cast<uint32_t>(channels));
    Put32(h.data() + 24, static_cast<uint32_t>(rate));
    Put32(h.data() + 28, static_cast<uint32_t>(rate * channels * 2));
    Put16(h.data() + 32, static_cast<uint32_t>(channels * 2));
    Put16(h.data() + 34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    Put32(h.data() + 40, dataBytes);
    return h;
}
}  // namespace

bool WavWriter::Open(const std::filesystem::path& path, int rate, int channels) {
    // Finishes any file still open, so that its header is completed before file_ is replaced.
    Close();
    file_ = std::fopen(path.string().c_str(), "wb");
    if (!file_) {
        Log::Error("Cannot write the audio capture file {}: {}", path.string(),
                   std::strerror(errno));
        return false;
    }
    path_ = path.string();
    channels_ = std::max(1, channels);
    frames_ = 0;
    rate_ = rate;
    const auto h = Header(rate, channels_, 0);
    std::fwrite(h.data(), 1, h.size(), file_);
    return true;
}

// Takes a count of frames, not samples: 100 stereo frames read 200 floats.
void WavWriter::Write(const float* interleaved, size_t frames) {
    if (!file_ || frames == 0) return;
    const size_t count = frames * static_cast<size_t>(channels_);
    std::vector<unsigned char> bytes(count * 2);
    for (size_t i = 0; i < count; ++i) {
        float v = interleaved[i];
        // Non-finite values become silence, since clamp does not stop NaN. After scaling, 0.5
        // gives 16383.5, which lround takes to 16384, stored as the bytes 00 40.
        v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        const auto s = static_cast<int16_t>(std::lround(v * 32767.0f));
        Put16(bytes.data() + 2 * i, static_cast<uint16_t>(s));
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        Log::Error("Writing the audio capture file {} failed; capture stopped", path_);
        // frames_ has not been raised for the failed block, so the header that Close writes counts
        // the earlier blocks alone. Later calls find file_ null and return.
        Close();
        return;
    }
    frames_ += frames;
}

void WavWriter::Flush() {
    if (!file_) return;
    const auto dataBytes = static_cast<uint32_t>(frames_ * static_cast<size_t>(channels_) * 2);
    const auto h = Header(rate_, channels_, dataBytes);
    // The write position is saved and restored around the header rewrite; otherwise the next block
    // would overwrite the first samples.
    const long end = std::ftell(file_);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h.data(), 1, h.size(), file_);
    std::fseek(file_, end, SEEK_SET);
    std::fflush(file_);
}

void WavWriter::Close() {
    if (!file_) return;
    Flush();
    std::fclose(file_);
    file_ = nullptr;
}

// Returns false with a logged error on failure, and leaves out unchanged then, because it is
// filled only after the format checks have passed.
bool ReadWav(const std::filesystem::path& path, PcmData& out) {
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    if (!f) {
        Log::Error("Cannot open the WAV file {}", path.string());
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + got);
    std::fclose(f);

    auto fail = [&](const char* why) {
        Log::Error("{} is not a 16-bit PCM WAV file: {}", path.string(), why);
        return false;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("no RIFF/WAVE header");
    int channels = 0, rate = 0, bits = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const size_t size = Get32(chunk + 4);
        const size_t body = pos + 8;
        // Limits the chunk to the bytes present, so a truncated file yields the samples it still
        // has instead of a read past the end.
        const size_t avail = std::min(size, bytes.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (avail < 16) return fail("short fmt chunk");
            // Plain PCM, or the extensible header (written by some tools, OpenAL Soft's
            // file output among them) whose sub-format says PCM.
            const uint32_t tag = Get16(bytes.data() + body);
            const bool extensiblePcm =
                tag == 0xFFFE && avail >= 26 && Get16(bytes.data() + body + 24) == 1;
            if (tag != 1 && !extensiblePcm) return fail("not PCM");
            channels = static_cast<int>(Get16(bytes.data() + body + 2));
            rate = static_cast<int>(Get32(bytes.data() + body + 4));
            bits = static_cast<int>(Get16(bytes.data() + body + 14));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // These values are zero until a fmt chunk has been read, so a data chunk that comes
            // first is refused here too.
            if (bits != 16 || channels <= 0 || rate <= 0) return fail("unsupported format");
            const size_t count = avail / 2;
            out.frequency = rate;
            out.channels = channels;
            // Drops a trailing partial frame: 7 samples in stereo become 6.
            out.samples.resize(count - count % static_cast<size_t>(channels));
            for (size_t i = 0; i < out.samples.size(); ++i) {
                const auto s = static_cast<int16_t>(Get16(bytes.data() + body + 2 * i));
                // Divides by the factor used in writing, so 32767 comes back as exactly 1.0.
                out.samples[i] = static_cast<float>(s) / 32767.0f;
            }
            return true;
        }
        // RIFF pads chunks to an even length, and the size field omits the pad byte: a 5-byte
        // chunk at 12 has its body at 20, and the next chunk starts at 26.
        pos = body + size + (size & 1);
    }
    return fail("no data chunk");
}

}  // namespace engine
