#include "app/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace carsandbox {

int RunFramesNow(FrameLoop& loop) {
    while (loop.Frame()) {
    }
    return loop.Finish();
}

#ifdef __EMSCRIPTEN__

namespace {

// The one loop the page runs. It lives on past main(), which returns as soon as the loop is
// handed over.
std::unique_ptr<FrameLoop>& PageLoop() {
    static std::unique_ptr<FrameLoop> loop;
    return loop;
}

void PageFrame() {
    std::unique_ptr<FrameLoop>& loop = PageLoop();
    if (!loop) return;
    if (loop->Frame()) return;
    // A page has nowhere to exit to: the game stops drawing and the page stays.
    emscripten_cancel_main_loop();
    loop->Finish();
    loop.reset();
}

}  // namespace

int RunFrames(std::unique_ptr<FrameLoop> loop) {
    PageLoop() = std::move(loop);
    // fps 0: the browser's animation frames pace the game (the display's rate, paused while
    // the page is hidden). No simulated infinite loop: main returns and the runtime stays.
    emscripten_set_main_loop(PageFrame, 0, 0);
    return 0;
}

#else

int RunFrames(std::unique_ptr<FrameLoop> loop) {
    return RunFramesNow(*loop);
}

#endif

}  // namespace carsandbox
