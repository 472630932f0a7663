/*
 * Walks the canvases twice a frame: BeginFrame places elements and then lets the event system
 * process input against them, and LateFrame places them again while filling the draw list. Both go
 * through Walk, which sorts the root canvases and sends a CanvasWalk down each tree, parents
 * before children. One traversal yields rects, hit targets and triangles, so drawing order and
 * pointer order agree. Each walk replaces the event system's targets as a whole.
 */
#include "engine/ui/UiModule.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/UiDrawContext.h"
#include "engine/ui/draw/UiDrawList.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/FontCollection.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextShaper.h"

namespace engine {

namespace {

std::shared_ptr<FontCollection> LoadDefaultFonts() {
    auto fonts = std::make_shared<FontCollection>();
    fonts->AddDefaultChain();
    return fonts;
}

// One pass over a canvas: places every element, collects pointer targets and, when drawing,
// fills the draw list in hierarchy order.
class CanvasWalk {
public:
    CanvasWalk(float scale, UiDrawContext* draw, std::vector<UiHitTarget>& targets)
        : scale_(scale), draw_(draw), targets_(targets) {}

    // Passed by value down the tree, so what a group or mask changes reaches its own subtree and
    // not its siblings.
    struct State {
        UiRect parentRect;
        UiMapping parentMapping;
        float alpha = 1.0f;
        bool blocks = true;
        bool clipped = false;
        UiRect clip;
    };

    void Visit(GameObject* go, State s, bool isCanvasRoot, const UiRect& canvasRect) {
        for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. Alpha plays no part in hit
            // testing, so a fully transparent graphic still takes pointers unless blocks is off.
            s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            s.blocks = s.blocks && g->blocksRaycasts;
        }
        for (const auto& c : go->components()) {
            auto* lc = dynamic_cast<LayoutController*>(c.get());
            if (lc && c->isActiveAndEnabled()) lc->Arrange();
        }
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (rt) {
            if (isCanvasRoot)
                rt->PlaceAt(canvasRect, scale_);
            else
                rt->Place(s.parentRect, s.parentMapping, scale_);
        }

        if (rt) {
            for (Graphic* g : go->GetComponents<Graphic>()) {
                if (!g->enabled()) continue;
                if (draw_) {
                    draw_->alpha = s.alpha;
                    if (s.clipped)
                        draw_->list.SetClip(s.clip);
                    else
                        draw_->list.ClearClip();
                    g->Populate(*draw_, *rt);
                }
                if (g->raycastTarget && s.blocks) {
                    // Collected in draw order across all canvases; EventSystem::Raycast reads the
                    // list backwards to find the top-most one.
                    targets_.push_back({g, rt->screenRect(), s.clipped, s.clip});
                }
            }
            const RectMask* mask = go->GetComponent<RectMask>();
            if (mask && mask->enabled()) {
                // Set after this object's own graphics are handled, so they are cut only by masks
                // further up. Nested masks narrow the clip to their overlap.
                s.clip = s.clipped ? UiRect::Intersect(s.clip, rt->screenRect()) : rt->screenRect();
                s.clipped = true;
            }
            // An object without a RectTransform skips this, so its children are laid out against
            // the nearest placed ancestor.
            s.parentRect = rt->localRect();
            s.parentMapping = rt->mapping();
        }
        for (Transform* child : go->transform()->children()) {
            GameObject* cgo = child->gameObject();
            if (cgo->activeInHierarchy()) Visit(cgo, s, false, canvasRect);
        }
    }

private:
    float scale_;
    UiDrawContext* draw_;
    std::vector<UiHitTarget>& targets_;
};

}  // namespace

UiModule::UiModule() : UiModule(LoadDefaultFonts()) {}

// A null collection falls back to the default fonts. fonts_ is declared before shaper_ and atlas_,
// so it is ready when they are built from it and released after them.
UiModule::UiModule(std::shared_ptr<FontCollection> fonts)
    : fonts_(fonts ? std::move(fonts) : LoadDefaultFonts()),
      shaper_(std::make_unique<TextShaper>(*fonts_)),
      atlas_(std::make_unique<GlyphAtlas>(*fonts_, 1024)),
      events_(std::make_unique<EventSystem>()),
      drawList_(std::make_unique<UiDrawList>()) {}

// Defined here because the header only forward-declares the types that the unique_ptr members
// delete.
UiModule::~UiModule() = default;

UiModule* UiModule::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->FindModule<UiModule>() : nullptr;
}

void UiModule::Walk(bool draw) {
    // Root canvases by sorting order; equal orders keep the order they were enabled in.
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::RootCanvases()) {
        if (!c->isActiveAndEnabled()) continue;
        Transform* parent = c->transform()->parent();
        // A canvas nested in another is reached by the outer canvas's walk; listing it here as
        // well would draw it twice.
        if (parent && parent->gameObject()->GetComponentInParent<Canvas>()) continue;
        canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });

    std::vector<UiHitTarget> targets;
    if (draw) {
        drawList_->Clear();
        drawList_->screenSize = screenSize_;
    }
    UiDrawContext ctx{*drawList_, *shaper_, *atlas_, 1.0f};
    for (Canvas* c : canvases) {
        const float scale = c->ScaleFactorFor(screenSize_);
        // At scale 2, a 1920 x 1080 window gives a 960 x 540 canvas.
        const UiRect canvasRect(0.0f, 0.0f, screenSize_.x / scale, screenSize_.y / scale);
        CanvasWalk walk(scale, draw ? &ctx : nullptr, targets);
        CanvasWalk::State s;
        s.parentRect = canvasRect;
        // Groups above the canvas object count too; Visit adds the canvas object's own.
        if (Transform* parent = c->transform()->parent()) {
            s.alpha = CanvasGroup::AlphaOf(parent->gameObject());
            s.blocks = CanvasGroup::BlocksRaycastsOf(parent->gameObject());
        }
        walk.Visit(c->gameObject(), s, true, canvasRect);
    }
    if (draw) drawList_->ClearClip();
    events_->SetTargets(std::move(targets));
}

void UiModule::Layout() {
    Walk(false);
}

void UiModule::BuildDrawList() {
    // Read before the walk to detect a restart during it. Walk clears the draw list first, so a
    // second pass replaces the first instead of adding to it.
    const uint32_t generation = atlas_->Generation();
    Walk(true);
    // The atlas started over while glyphs were being added: earlier quads point at texels
    // that were cleared, so build once more against the fresh atlas.
    if (atlas_->Generation() != generation) Walk(true);
}

void UiModule::BeginFrame() {
    Layout();
    if (processInput) events_->Process();
}

void UiModule::LateFrame() {
    BuildDrawList();
}

// Pointers get their closing up, end-drag and exit calls first; then the targets go, so a raycast
// before the next layout hits nothing.
void UiModule::OnSceneUnloading(Scene&) {
    events_->Reset();
    events_->SetTargets({});
}

void UiModule::Shutdown() {
    events_->Reset();
    events_->SetTargets({});
    drawList_->Clear();
}

}  // namespace engine
