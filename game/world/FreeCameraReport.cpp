/*
 * Fills one section of the run report from the current ControllerSwitcher and its camera rig. The
 * values are read inside the callback, not when Register is called.
 */
#include "game/world/FreeCameraReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/RunReport.h"
#include "engine/core/Transform.h"
#include "game/world/ControllerSwitcher.h"
#include "game/world/FreeCamController.h"

namespace FreeCameraReport {

void Register() {
    // The flag lets Register be called repeatedly while the section is added once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::RunReport::AddSection("free_camera", [](nlohmann::json& out) {
        const ControllerSwitcher* s = ControllerSwitcher::Instance.Get();
        if (!s) {
            out = nullptr;
            return;
        }
        // Keeps three decimals, so 1.23456 is reported as 1.235.
        auto round = [](double v) { return std::round(v * 1000.0) / 1000.0; };
        out["active"] = s->IsFreeCam();
        out["switches"] = s->Switches();
        const FreeCamController* cam = s->camController.Get();
        const engine::Transform* t = cam ? cam->transform() : nullptr;
        // With no rig the three view keys are still written, as null, so the section keeps its
        // shape.
        if (t) {
            const engine::Vec3 p = t->position();
            out["position_m"] = {round(p.x), round(p.y), round(p.z)};
            out["yaw_deg"] = round(t->eulerAngles().y);
            out["fov_deg"] = round(cam->GetCameraFOV());
        } else {
            out["position_m"] = nullptr;
            out["yaw_deg"] = nullptr;
            out["fov_deg"] = nullptr;
        }
    });
}

}  // namespace FreeCameraReport
