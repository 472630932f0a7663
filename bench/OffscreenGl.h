#pragma once
// One offscreen GL context and backend for a whole benchmark program, made on first use. A
// program without a GL driver gets a null backend and the reason, and skips its frames.
#include <memory>
#include <string>

#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/OffscreenContext.h"

namespace benchsupport {

struct OffscreenGl {
    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<engine::GlBackend> backend;
    std::string reason;

    static OffscreenGl& Get() {
        static OffscreenGl gl = [] {
            OffscreenGl g;
            g.context = engine::OffscreenContext::Create(&g.reason);
            if (g.context)
                g.backend =
                    engine::GlBackend::Create(engine::GlBackend::Output::Offscreen, &g.reason);
            return g;
        }();
        return gl;
    }
};

}  // namespace benchsupport
