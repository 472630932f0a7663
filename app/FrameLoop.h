#pragma once
// A run that the host advances one frame at a time. Natively a loop calls Frame until the run
// is over; in a browser the page's frame callback calls it, so the browser gets its thread
// back between frames (events, drawing, loading) without the game ever blocking.
#include <memory>

namespace carsandbox {

class FrameLoop {
public:
    virtual ~FrameLoop() = default;
    // One frame; false when the run is over (nothing more is drawn or simulated).
    virtual bool Frame() = 0;
    // Called once after the last frame: saves, writes what the run writes, and gives the exit
    // code.
    virtual int Finish() = 0;
};

// Runs `loop` to its end here and now and returns Finish()'s code.
int RunFramesNow(FrameLoop& loop);

// Natively the same as RunFramesNow. In the browser build the loop goes to the page's frame
// callback and this returns 0 at once; the loop is finished and freed after its last frame.
int RunFrames(std::unique_ptr<FrameLoop> loop);

}  // namespace carsandbox
