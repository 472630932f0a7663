/*
 * Adds a section to the run report that describes the scene's objects as JSON. Register only
 * installs a callback; the callback searches the scene each time it runs, so the figures are those
 * of that moment. Most parts are either a list with one record per object or a few totals counted
 * in a loop. Managers and optional components may be absent, and a fallback value then stands in,
 * so the section keeps the same keys.
 */
#include "game/world/WorldReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/render/components/Animator.h"
#include "engine/render/components/TriggeredPose.h"
#include "game/audio/SoundFX.h"
#include "game/audio/SoundManager.h"
#include "game/settings/ViolenceLevel.h"
#include "game/world/BouncyShield.h"
#include "game/world/BusControl.h"
#include "game/world/BusStop.h"
#include "game/world/Bushes.h"
#include "game/world/CarCannon.h"
#include "game/world/Catapult.h"
#include "game/world/Door.h"
#include "game/world/ExplosiveBarrel.h"
#include "game/world/PhysicsJointSetup.h"
#include "game/world/Ragdoll.h"
#include "game/world/Shooting.h"
#include "game/world/TimeInterction.h"
#include "game/world/VFXManager.h"

namespace WorldReport {

namespace {
// Keeps two decimals, so 12.3456 is reported as 12.35.
double Round(double v) {
    return std::round(v * 100.0) / 100.0;
}

// Serves any launcher type that offers State, Launches and LastSpeed. The state's value is used as
// an index into the name table, so the names must stay in the order of the LauncherState values.
template <class L>
nlohmann::json Launcher(const L& l) {
    return {{"name", l.gameObject()->name},
            {"state", engine::EnumNames<LauncherState>::names[static_cast<int>(l.State())]},
            {"launches", l.Launches()},
            {"last_speed_mps", Round(l.LastSpeed())}};
}
}  // namespace

void Register() {
    // The flag lasts as long as the process, so later scenes that call this again do not add a
    // second section.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The callback captures nothing, so it holds no pointer into the scene that was loaded when it
    // was registered and keeps working after that scene has gone.
    engine::RunReport::AddSection("world", [](nlohmann::json& out) {
        nlohmann::json launchers = nlohmann::json::array();
        for (const CarCannon* c : engine::FindObjectsOfType<CarCannon>(true))
            launchers.push_back(Launcher(*c));
        for (const Catapult* c : engine::FindObjectsOfType<Catapult>(true))
            launchers.push_back(Launcher(*c));
        // A shield is written without a state of its own: the state is fixed and its kicks go
        // under launches, which gives readers the same four keys for every launcher.
        for (const BouncyShield* s : engine::FindObjectsOfType<BouncyShield>(true))
            launchers.push_back({{"name", s->gameObject()->name},
                                 {"state", "idle"},
                                 {"launches", s->Kicks()},
                                 {"last_speed_mps", Round(s->LastSpeed())}});
        out["launchers"] = std::move(launchers);

        int barrels = 0, burst = 0, thrown = 0;
        for (const ExplosiveBarrel* b : engine::FindObjectsOfType<ExplosiveBarrel>(true)) {
            ++barrels;
            // The flag adds 0 or 1: three barrels of which two are dead give count 3 and burst 2.
            burst += b->isDead;
            thrown += b->BodiesThrown();
        }
        out["barrels"] = {{"count", barrels}, {"burst", burst}, {"bodies_thrown", thrown}};
        // These two come from class-wide functions, not from a search of the scene like the
        // barrels and props.
        out["bushes"] = {{"flattened", BushSplush::Flattened()},
                         {"broken", BushDestructable::Broken()}};
        int props = 0, snapped = 0;
        for (const PhysicsJointSetup* p : engine::FindObjectsOfType<PhysicsJointSetup>(true)) {
            ++props;
            snapped += p->IsBroken();
        }
        out["props"] = {{"count", props}, {"snapped", snapped}};
        nlohmann::json ragdolls = nlohmann::json::array();
        for (const Ragdoll* r : engine::FindObjectsOfType<Ragdoll>(true))
            ragdolls.push_back({{"name", r->gameObject()->name}, {"broken", r->IsBroken()}});
        out["ragdolls"] = std::move(ragdolls);
        const VFXManager* vfx = VFXManager::Instance.Get();
        // A scene without a VFXManager still reports a level, read straight from the settings.
        out["violence_level"] = vfx ? vfx->ViolenceLevel : ViolenceLevel::Get();
        nlohmann::json doors = nlohmann::json::array();
        for (const Door* d : engine::FindObjectsOfType<Door>(true))
            doors.push_back({{"name", d->gameObject()->name},
                             {"open", d->IsOpen()},
                             {"locked", d->IsLocked()}});
        out["doors"] = std::move(doors);
        nlohmann::json holds = nlohmann::json::array();
        // A dropped hold keeps its progress and shows it here: 1 s of 4 s reads 0.25. Finish
        // destroys the component, so completed holds leave the list.
        for (const TimeInterction* h : engine::FindObjectsOfType<TimeInterction>(true))
            holds.push_back(
                {{"name", h->gameObject()->name}, {"progress", Round(h->GetProgress())}});
        out["holds"] = std::move(holds);
        nlohmann::json buses = nlohmann::json::array();
        for (const BusControl* b : engine::FindObjectsOfType<BusControl>(true)) {
            // The stop is looked up on the bus's own object; a bus without one reports 0 stops.
            const BusStop* stop = b->GetComponent<BusStop>();
            // How far the first door has moved towards open: the animation, not just the flag.
            const engine::Animator* door = b->Door1.Get();
            // A bus without a first door, or whose door has no TriggeredPose, reports a fraction
            // of 0. The state above it comes from the flag, so "open" can appear beside a fraction
            // that is still small.
            const engine::TriggeredPose* pose =
                door ? door->GetComponent<engine::TriggeredPose>() : nullptr;
            buses.push_back({{"name", b->gameObject()->name},
                             {"state", b->isOpen ? "open" : "shut"},
                             {"stops", stop ? stop->Stops() : 0},
                             {"door_open_fraction", pose ? Round(pose->Progress()) : 0.0}});
        }
        out["buses"] = std::move(buses);
        out["shots"] = Shooting::TotalShots();
        const SoundManager* sounds = SoundManager::Instance.Get();
        // Zeros here can also mean that there is no SoundManager, not only that nothing was
        // played.
        out["sounds"] = {{"live", sounds ? static_cast<int>(sounds->fxSounds.size()) : 0},
                         {"merged", sounds ? sounds->merged() : 0},
                         {"dropped", sounds ? sounds->dropped() : 0}};
    });
}

}  // namespace WorldReport
