#pragma once
// A GL context with no window: EGL on the surfaceless platform (Mesa), falling back to the
// default EGL display with a small pbuffer. The backend draws into its own framebuffer objects,
// so no surface is needed. The context is current on the creating thread. Desktop GL 3.3 core,
// or OpenGL ES 3.0 for trying the browser's dialect natively. (The browser build has none.)
#include <memory>
#include <string>

#include "engine/render/gl/GlDialect.h"

namespace engine {

class OffscreenContext {
public:
    // Null with the reason in `reason` when no context can be made on this machine.
    static std::unique_ptr<OffscreenContext> Create(gl::Dialect dialect, std::string* reason);
    // The dialect CARSANDBOX_GL names ("desktop" or "es"; desktop when it is not set), so a
    // whole offscreen run or test run can be switched to ES.
    static std::unique_ptr<OffscreenContext> Create(std::string* reason);
    static gl::Dialect DialectFromEnvironment();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool MakeCurrent();
    // GL_RENDERER of the context, e.g. for benchmark labels.
    std::string rendererName() const;
    gl::Dialect dialect() const { return dialect_; }

private:
    OffscreenContext() = default;
#ifndef __EMSCRIPTEN__
    // EGL handles; the browser build has no offscreen contexts.
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
#endif
    gl::Dialect dialect_ = gl::Dialect::Desktop;
};

}  // namespace engine
