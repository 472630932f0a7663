#pragma once
// A GL 3.3 core context with no window: EGL on the surfaceless platform (Mesa), falling back to
// the default EGL display with a small pbuffer. The backend draws into its own framebuffer
// objects, so no surface is needed. The context is current on the creating thread.
#include <memory>
#include <string>

namespace engine {

class OffscreenContext {
public:
    // Null with the reason in `reason` when no context can be made on this machine.
    static std::unique_ptr<OffscreenContext> Create(std::string* reason);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool MakeCurrent();
    // GL_RENDERER of the context, e.g. for benchmark labels.
    std::string rendererName() const;

private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
};

}  // namespace engine
