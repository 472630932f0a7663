#pragma once
// The UI layer in the frame loop. At the start of each frame (after input) it lays out every
// canvas and routes pointers through the event system, so clicks are handled before the
// components' Update; after LateUpdate it lays out again and builds the draw list that the
// render layer draws. Works headless: tests drive it with engine/input's devices.
//
// Host wiring: runtime.AddModule(std::make_unique<engine::InputModule>(...)) first, then
// auto* ui = runtime.AddModule(std::make_unique<engine::UiModule>()); and on every resize
// ui->SetScreenSize({w, h}).
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/math/Vec2.h"

namespace engine {

class Canvas;
class EventSystem;
class FontCollection;
class GlyphAtlas;
class TextShaper;
class UiDrawList;

class UiModule final : public EngineModule {
public:
    // Loads the default font chain.
    UiModule();
    // Shares an already loaded font collection (several runtimes in one process, tests).
    explicit UiModule(std::shared_ptr<FontCollection> fonts);
    ~UiModule() override;

    // The module of the current runtime, or null.
    static UiModule* Current();

    const char* Name() const override { return "ui"; }
    void BeginFrame() override;
    void LateFrame() override;
    void OnSceneUnloading(Scene&) override;
    void Shutdown() override;

    // Window size in pixels (default 1920 x 1080).
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    Vec2 screenSize() const { return screenSize_; }
    // Off: pointers are not read from Input (a host that feeds the event system itself).
    bool processInput = true;

    // Lays out every canvas now and refreshes the pointer targets.
    void Layout();
    // Lays out and rebuilds the draw list now.
    void BuildDrawList();
    const UiDrawList& drawList() const { return *drawList_; }

    EventSystem& eventSystem() { return *events_; }
    FontCollection& fonts() { return *fonts_; }
    TextShaper& shaper() { return *shaper_; }
    GlyphAtlas& atlas() { return *atlas_; }

private:
    void Walk(bool draw);

    Vec2 screenSize_{1920.0f, 1080.0f};
    std::shared_ptr<FontCollection> fonts_;
    std::unique_ptr<TextShaper> shaper_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<UiDrawList> drawList_;
};

}  // namespace engine
