/*
 * Simulates an ad network with a phase and a clock. Show moves it from Idle to Loading, and Tick
 * carries it through Showing and back to Idle; a request that cannot run leaves a failure for the
 * next Tick. Answers go out from Tick alone, in the order initialisation, load, failure, running
 * ad.
 */
#include "engine/ads/ScriptedAdNetwork.h"

namespace engine::ads {

const char* ScriptedAdNetwork::Name() const {
    switch (mode_) {
        case Mode::Fill:
            return "fill";
        case Mode::NoFill:
            return "nofill";
        case Mode::Slow:
            return "slow";
    }
    return "scripted";
}

void ScriptedAdNetwork::Load(AdFormat format) {
    loadPending_ = true;
    loadFormat_ = format;
}

void ScriptedAdNetwork::Show(AdFormat format) {
    if (format == AdFormat::Banner) return;  // banners are shown with SetBannerVisible
    if (phase_ != Phase::Idle || failPending_) {
        // One full-screen ad at a time; a second request while one runs is refused.
        failPending_ = true;
        failFormat_ = format;
        failError_ = "An ad is already showing";
        return;
    }
    if (mode_ == Mode::NoFill) {
        failPending_ = true;
        failFormat_ = format;
        failError_ = "No fill";
        return;
    }
    format_ = format;
    rewarded_ = false;
    clock_ = 0.0f;
    phase_ = Phase::Loading;  // Fill starts covering on the next tick, Slow after its load
}

void ScriptedAdNetwork::Begin() {
    phase_ = Phase::Showing;
    // Time left over from loading is dropped, so the showing time counts from zero on the next
    // tick.
    clock_ = 0.0f;
    Shown(format_);
}

void ScriptedAdNetwork::Tick(float unscaledDt) {
    if (initPending_) {
        initPending_ = false;
        Inited();
    }
    if (loadPending_) {
        loadPending_ = false;
        if (mode_ == Mode::NoFill)
            Failed(loadFormat_, "No fill");
        else
            Loaded(loadFormat_);
    }
    if (failPending_) {
        // Cleared before the callback, so a failure queued by a retry inside it survives until the
        // next tick.
        failPending_ = false;
        Failed(failFormat_, failError_);
    }
    switch (phase_) {
        case Phase::Idle:
            return;
        case Phase::Loading:
            clock_ += unscaledDt;
            // With ticks of 0.5 seconds, Slow begins on the sixth, when the clock reaches 3.0.
            if (mode_ == Mode::Fill || clock_ >= kSlowLoad) Begin();
            return;
        case Phase::Showing:
            clock_ += unscaledDt;
            // Tested before closing, so one long tick of 1 second still gives the reward and then
            // closes.
            if (format_ == AdFormat::Rewarded && !rewarded_ && clock_ >= kFillRewardAfter) {
                rewarded_ = true;
                Reward();
            }
            if (clock_ >= kFillRewardAfter + kCloseAfterReward) {
                // Idle before the callback, so a listener can call Show from inside it.
                phase_ = Phase::Idle;
                Closed(format_);
            }
            return;
    }
}

}  // namespace engine::ads
