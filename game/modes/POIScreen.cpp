/*
 * The static reports go through Panel, which returns the living panel or spawns one, and end at
 * that panel's fill bar. Instance is the link between them; a panel that wakes while it is empty
 * takes it too.
 */
#include "game/modes/POIScreen.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/ui/widgets/Image.h"

void POIScreen::Reflect(engine::TypeBuilder<POIScreen>& t) {
    t.Field("_fillBar", &POIScreen::_fillBar);
}

namespace {
// One flag serves all the messages here, so after the first warning the others stay silent as
// well.
bool warned = false;

void WarnOnce(const char* message) {
    if (warned) return;
    warned = true;
    engine::Log::Warning("{}", message);
}
}  // namespace

void POIScreen::Awake() {
    if (!Instance) Instance = this;
}

POIScreen* POIScreen::Panel() {
    if (POIScreen* panel = Instance.Get()) return panel;
    const engine::Template* t = engine::Assets::LoadTemplate("POIScreen");
    if (!t) {
        WarnOnce("POIScreen: no \"POIScreen\" template, the parking progress is not shown");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(t);
    POIScreen* panel = go ? go->GetComponentInChildren<POIScreen>(true) : nullptr;
    if (!panel) {
        WarnOnce("POIScreen: the \"POIScreen\" template has no POIScreen");
        // Without this, each further report would leave another unusable copy in the scene.
        if (go) engine::Object::Destroy(go);
        return nullptr;
    }
    // Set here too, so the next report finds this panel whether or not its Awake has run.
    Instance = panel;
    return panel;
}

void POIScreen::ReportProgress(float progress) {
    if (POIScreen* panel = Panel()) panel->IReportProgress(progress);
}

void POIScreen::ReportProgress(float progress, const engine::Color& color) {
    if (POIScreen* panel = Panel()) panel->IReportProgress(progress, color);
}

void POIScreen::IReportProgress(float progress) {
    engine::Image* bar = _fillBar.Get();
    if (!bar) {
        WarnOnce("POIScreen: the panel has no fill bar");
        return;
    }
    bar->fillAmount = progress;
}

void POIScreen::IReportProgress(float progress, const engine::Color& color) {
    IReportProgress(progress);
    // A missing bar was already reported by the call above, so it is passed over quietly here.
    if (engine::Image* bar = _fillBar.Get()) bar->color = color;
}

void POIScreen::CloseScreen() {
    if (POIScreen* panel = Instance.Get()) engine::Object::Destroy(panel->gameObject());
    // Emptied at once, so a report right after closing spawns a new panel and does not reuse the
    // one handed to Destroy.
    Instance = nullptr;
}

float POIScreen::ShownProgress() {
    const POIScreen* panel = Instance.Get();
    const engine::Image* bar = panel ? panel->_fillBar.Get() : nullptr;
    return bar ? bar->fillAmount : -1.0f;
}

ENGINE_REGISTER(POIScreen)
