/*
 * Connects the GL backend to a runtime's render and UI modules, and passes one size to the
 * surface, the screen, the backend and the UI so that they agree.
 */
#include "app/WindowHostRender.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderView.h"
#include "engine/render/components/RenderModule.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/ui/UiModule.h"

namespace carsandbox {

engine::RenderModule& AttachRenderer(engine::Runtime& runtime, engine::GlBackend* backend) {
    auto* render = runtime.FindModule<engine::RenderModule>();
    if (!render) {
        render = static_cast<engine::RenderModule*>(
            runtime.AddModule(std::make_unique<engine::RenderModule>()));
    }
    render->SetBackend(backend);
    // The UI's draw list of each frame goes on top of the 3D image.
    if (backend) {
        // The lambda holds a bare pointer to the UI module, so the backend must not draw once the
        // runtime that owns the module is gone.
        if (auto* ui = runtime.FindModule<engine::UiModule>())
            backend->SetUiSource([ui] { return &ui->drawList(); });
    }
    return *render;
}

void SetDrawableSize(engine::Runtime* runtime, engine::GlBackend& backend, int width, int height) {
    engine::RenderSurface::SetSize(width, height);
    // Passes the current dpi back in, so only the size changes.
    engine::Screen::SetSize(width, height, engine::Screen::dpi());
    backend.SetOutputSize(width, height);
    // Without a runtime there is no UI to resize, but the other three sizes are already set.
    if (!runtime) return;
    if (auto* ui = runtime->FindModule<engine::UiModule>())
        ui->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

}  // namespace carsandbox
