// The page around the game in the browser build. The page's own script (web/shell.html and
// web/storage.js) loads the game, mounts the browser's storage and resumes sound; this side
// feeds the page's tilt events to the input layer, hands the page a report when it asks, and
// asks the page to write the data folder through after each save of the stored settings.
#ifdef __EMSCRIPTEN__

#include "app/WebPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ReportSections.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/DeviceTilt.h"
#include "engine/input/Input.h"
#include "engine/ui/UiPaths.h"

namespace carsandbox {
namespace {

struct Page {
    engine::Runtime* runtime = nullptr;
    engine::DeviceTiltBackend* tilt = nullptr;
    std::string report;
    bool sectionsAdded = false;
    bool hidden = false;
};

Page& P() {
    static Page page;
    return page;
}

EM_BOOL OnOrientation(int, const EmscriptenDeviceOrientationEvent* e, void*) {
    if (P().tilt) P().tilt->OrientationChanged(e->beta, e->gamma);
    return EM_FALSE;
}

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
    if (P().tilt)
        P().tilt->MotionChanged(e->accelerationIncludingGravityX, e->accelerationIncludingGravityY,
                                e->accelerationIncludingGravityZ);
    return EM_FALSE;
}

EM_BOOL OnScreenTurned(int, const EmscriptenOrientationChangeEvent* e, void*) {
    if (P().tilt) P().tilt->SetScreenAngle(e->orientationAngle);
    return EM_FALSE;
}

// The page's script copies the data folder to the browser's storage (and logs a failure
// through carsandbox_storage_failed).
void WriteThroughStorage() {
    EM_ASM({
        if (Module["carsandboxSyncStorage"]) Module["carsandboxSyncStorage"]();
    });
}

void ListenForTilt() {
    auto tilt = std::make_unique<engine::DeviceTiltBackend>();
    P().tilt = static_cast<engine::DeviceTiltBackend*>(engine::Input::AddBackend(std::move(tilt)));
    EmscriptenOrientationChangeEvent screen{};
    if (emscripten_get_orientation_status(&screen) == EMSCRIPTEN_RESULT_SUCCESS)
        P().tilt->SetScreenAngle(screen.orientationAngle);
    if (emscripten_set_deviceorientation_callback(nullptr, EM_FALSE, OnOrientation) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        engine::Log::Info("Page: no device orientation events");
    if (emscripten_set_devicemotion_callback(nullptr, EM_FALSE, OnMotion) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        engine::Log::Info("Page: no device motion events");
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, OnScreenTurned);
}

void StopListeningForTilt() {
    emscripten_set_deviceorientation_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
    if (P().tilt) engine::Input::RemoveBackend(P().tilt);
    P().tilt = nullptr;
}

}  // namespace

void AttachWebPage(engine::Runtime& runtime) {
    P().runtime = &runtime;
    // The report is filled only when the page asks; nothing collects history for it.
    engine::RunReport::SetWanted(false);
    if (!P().sectionsAdded) {
        AddRunReportSections();
        P().sectionsAdded = true;
    }
    ListenForTilt();
    engine::Prefs::SetSavedHook(WriteThroughStorage);
}

void DetachWebPage() {
    // The quit that follows saves once more; that save is still written through.
    StopListeningForTilt();
    P().runtime = nullptr;
}

}  // namespace carsandbox

// --- called by the page's script ---

// The run report as JSON (the same sections a headless run writes, without the samples),
// valid until the next call. "{}" before the game has started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* carsandbox_report() {
    carsandbox::Page& page = carsandbox::P();
    if (!page.runtime) return "{}";
    nlohmann::json report;
    const engine::Scene& scene = page.runtime->activeScene();
    report["scene"] = {{"name", scene.name()}, {"index", scene.buildIndex()}};
    report["frames"] = engine::Time::frameCount();
    report["time"] = engine::Time::timeAsDouble();
    report["real_time_s"] = engine::Time::unscaledTimeAsDouble();
    report["accelerometer"] = engine::Input::accelerometerPresent();
    const engine::Vec3 g = engine::Input::acceleration();
    report["acceleration_g"] = {g.x, g.y, g.z};
    engine::RunReport::Fill(report);
    page.report = report.dump();
    return page.report.c_str();
}

// Where the interface object at `path` (as in input timelines' clicks) sits on the canvas:
// {"x": .., "y": ..} in drawing-buffer pixels from the bottom-left corner, or {"error": why}.
// Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* carsandbox_ui_point(const char* path) {
    static std::string answer;
    std::string why;
    const auto at = engine::UiPaths::ClickPoint(path ? path : "", why);
    nlohmann::json out;
    if (at)
        out = {{"x", at->x}, {"y", at->y}};
    else
        out = {{"error", why}};
    answer = out.dump();
    return answer.c_str();
}

// The page went to the background (another tab or app, the screen off) or came back. A hidden
// page gets no frames and may be closed without another word, so this is where the game
// pauses and saves, the way a phone app does when it leaves the screen.
extern "C" EMSCRIPTEN_KEEPALIVE void carsandbox_page_hidden(int hidden) {
    carsandbox::Page& page = carsandbox::P();
    if (!page.runtime || page.hidden == (hidden != 0)) return;
    page.hidden = hidden != 0;
    page.runtime->SendApplicationPause(page.hidden);
}

// The browser's storage could not be read or written (quota, a private window): the game runs
// on, and the player is told through the log that settings may not last.
extern "C" EMSCRIPTEN_KEEPALIVE void carsandbox_storage_failed(const char* what) {
    engine::Log::Warning("Page storage: {}; settings may not last past this visit",
                         what ? what : "unknown error");
}

#endif  // __EMSCRIPTEN__
