#pragma once
// Shared by the window and offscreen hosts: hooks the GL backend into a runtime's render
// module (adding the module when the installed layers did not) and keeps the render surface
// in step with the drawable size.
#include "app/HostOptions.h"

namespace engine {
class GlBackend;
class RenderModule;
class Runtime;
}  // namespace engine

namespace carsandbox {

// --offscreen: renders the run without a display and writes the screenshot (exit code 0, 1
// when the file cannot be written, 2 when the run or the GL context cannot start).
int RunOffscreen(const HostOptions& options);

// The runtime's render module with `backend` installed (which may be null to draw nothing),
// and the UI module's draw list (when there is a UI module) as the backend's UI layer.
engine::RenderModule& AttachRenderer(engine::Runtime& runtime, engine::GlBackend* backend);
// The size cameras and the UI lay out for and the backend paints. `runtime` may be null
// before the modules are installed.
void SetDrawableSize(engine::Runtime* runtime, engine::GlBackend& backend, int width, int height);

}  // namespace carsandbox
