#pragma once
// The page around the game in the browser build: tilt from the page's orientation and motion
// events, a report the page can ask for, and the stored settings written through to the
// browser's storage after each save. Nothing to do in a native build.
namespace engine {
class Runtime;
}

namespace carsandbox {

#ifdef __EMSCRIPTEN__
// After the first scene is loaded; `runtime` must outlive DetachWebPage.
void AttachWebPage(engine::Runtime& runtime);
void DetachWebPage();
#else
inline void AttachWebPage(engine::Runtime&) {}
inline void DetachWebPage() {}
#endif

}  // namespace carsandbox
