// Capture output: renders the mix in game time and appends it to a WAV file, so a headless
// run can be listened to, and tests can measure what the game played.
#include <cmath>
#include <vector>

#include "engine/audio/backend/AudioBackend.h"
#include "engine/audio/io/Wav.h"
#include "engine/audio/mixer/Mixer.h"

namespace engine {
namespace {
class CaptureBackend final : public AudioBackend {
public:
    explicit CaptureBackend(int rate) : rate_(rate) {}
    bool Open(const std::filesystem::path& path) { return wav_.Open(path, rate_, 2); }

    AudioBackendKind kind() const override { return AudioBackendKind::Capture; }

    void Update(Mixer& mixer, double seconds) override {
        if (!(seconds > 0.0)) return;
        // Whole frames only; the remainder is carried so long runs do not drift.
        pending_ += seconds * mixer.outputRate();
        const double whole = std::floor(pending_);
        pending_ -= whole;
        int frames = static_cast<int>(whole);
        while (frames > 0) {
            const int block = frames < kBlock ? frames : kBlock;
            buffer_.resize(2 * static_cast<size_t>(block));
            mixer.Render(buffer_.data(), block);
            wav_.Write(buffer_.data(), static_cast<size_t>(block));
            frames -= block;
        }
        if (++updates_ % 60 == 0) wav_.Flush();
    }

    void Close() override { wav_.Close(); }
    ~CaptureBackend() override { wav_.Close(); }

private:
    static constexpr int kBlock = 4096;
    int rate_;
    WavWriter wav_;
    std::vector<float> buffer_;
    double pending_ = 0.0;
    long updates_ = 0;
};
}  // namespace

std::unique_ptr<AudioBackend> OpenCaptureBackend(const std::filesystem::path& path, int rate) {
    auto backend = std::make_unique<CaptureBackend>(rate);
    if (!backend->Open(path)) return nullptr;
    return backend;
}

}  // namespace engine
