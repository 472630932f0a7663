#pragma once
// POIScreen: the on-screen progress bar of the points of interest. The panel is spawned from
// the "POIScreen" template on the first report and destroyed by CloseScreen; the next report
// spawns a new one. Without the template or its bar the reports are skipped (logged once).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
}

class POIScreen : public engine::Behaviour {
    ENGINE_TYPE(POIScreen, engine::Behaviour)

    static inline engine::Ref<POIScreen> Instance;

    engine::Ref<engine::Image> _fillBar;

    static void ReportProgress(float progress);
    static void ReportProgress(float progress, const engine::Color& color);
    void IReportProgress(float progress);
    void IReportProgress(float progress, const engine::Color& color);
    static void CloseScreen();
    // The fill shown now, -1 without a panel.
    static float ShownProgress();

    void Awake() override;

private:
    static POIScreen* Panel();
};
