/*
 * Prepares a race track: it measures the route through the waypoints, turns waypoints into
 * triggers and checkpoints, and places the opponents on the grid. Waypoints come from the AI path,
 * while grid slots are the children of this object. Awake reads both and caches the distances
 * along the closed route, which GetRoutePosition and GetRoutePoint then search. FinalizeRaceSetup
 * is the separate step that fills the race controller's checkpoints and racers.
 */
#include "game/modes/WaypointCircuit.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/data/Material.h"
#include "game/ai/AIPath.h"
#include "game/ai/RaceAIControl.h"
#include "game/modes/PlayerCarRaceSetup.h"
#include "game/modes/RaceController.h"
#include "game/modes/RaceRules.h"
#include "game/modes/RaceSetupSO.h"
#include "game/modes/WaypointTrigger.h"
#include "game/vehicle/CarController.h"

using engine::Vec3;

namespace {
// The car kit names its body colour material "paint"; only that slot changes.
void Repaint(engine::GameObject* car, const engine::Color& paint) {
    for (engine::Renderer* r : car->GetComponentsInChildren<engine::Renderer>(true)) {
        const auto shared = r->sharedMaterials();
        for (size_t k = 0; k < shared.size(); ++k) {
            // The slot is found by name in the shared list, but the colour goes to the same index
            // of materials(), so that index is checked again against the second list.
            if (!shared[k] || shared[k]->name.find("paint") == std::string::npos) continue;
            auto own = r->materials();
            if (k < own.size() && own[k]) own[k]->SetColor(paint);
        }
    }
}
}  // namespace

void WaypointCircuit::Reflect(engine::TypeBuilder<WaypointCircuit>& t) {
    t.Field("raceSetupSO", &WaypointCircuit::raceSetupSO)
        .Field("triggerWidthMult", &WaypointCircuit::triggerWidthMult)
        .Field("aiPath", &WaypointCircuit::aiPath);
}

void WaypointCircuit::Awake() {
    GetWaySpawnPoints();
    if (Waypoints.size() > 1) CachePositionsAndDistances();
}

// Missing path points stay in the list as null entries, so every user of Waypoints has to test
// them. The order of the children decides the grid slot numbers.
void WaypointCircuit::GetWaySpawnPoints() {
    Waypoints.clear();
    if (Vexa::AIPath* path = aiPath.Get()) {
        for (const auto& wp : path->Waypoints) Waypoints.emplace_back(wp.Point.Get());
    }
    SpawnPoints.clear();
    engine::Transform* tr = transform();
    for (int k = 0; k < tr->childCount(); ++k) SpawnPoints.emplace_back(tr->GetChild(k));
}

// Builds running distances with the first waypoint repeated at the end to close the lap. Four
// waypoints on a square with sides of 10 give distances 0, 10, 20, 30, 40 and five points. It
// needs at least one waypoint, since indices are taken modulo n; the callers here ask for two.
void WaypointCircuit::CachePositionsAndDistances() {
    const int n = static_cast<int>(Waypoints.size());
    points_.assign(1, Vec3());
    distances_.assign(1, 0.0f);
    float accumulate = 0.0f;
    bool first = true;
    for (int k = 0; k <= n; ++k) {
        const engine::Transform* t1 = Waypoints[k % n].Get();
        const engine::Transform* t0 = Waypoints[(k - 1 + n) % n].Get();
        if (!t1 || (!first && !t0)) continue;  // a pair with a missing transform is skipped
        if (first) {
            points_[0] = t1->position();
            first = false;
            continue;
        }
        accumulate += Vec3::Distance(t0->position(), t1->position());
        points_.push_back(t1->position());
        distances_.push_back(accumulate);
    }
    length_ = distances_.back();
    numPoints_ = n;
    jf_ = true;
}

// Caches on demand for a circuit whose waypoints were not there yet in Awake.
float WaypointCircuit::Length() {
    if (!jf_ && Waypoints.size() > 1) CachePositionsAndDistances();
    return length_;
}

// Any finite distance is wrapped into one lap, so -5 on a lap of 40 reads as 35. The search stops
// at the first cached distance not below it: for 25 in 0, 10, 20, 30, 40 that is index 3, and f =
// (25 - 20) / 10 = 0.5 gives the middle of that side.
Vec3 WaypointCircuit::GetRoutePosition(float dist) {
    const float length = Length();
    if (points_.empty()) return Vec3();
    if (length <= 0.0f || !std::isfinite(dist)) return points_.front();
    dist = std::fmod(dist, length);
    if (dist < 0.0f) dist += length;
    size_t k = 0;
    while (k + 1 < distances_.size() && distances_[k] < dist) ++k;
    if (k == 0) return points_.front();
    const float span = distances_[k] - distances_[k - 1];
    const float f = span > 0.0f ? (dist - distances_[k - 1]) / span : 0.0f;
    return points_[k - 1] + (points_[k] - points_[k - 1]) * f;
}

// The direction comes from a second sample 0.1 further on, which wraps past the end of the lap. It
// is a zero vector when both samples coincide, so callers must not expect unit length.
WaypointCircuit::RoutePoint WaypointCircuit::GetRoutePoint(float dist) {
    const Vec3 p1 = GetRoutePosition(dist);
    const Vec3 delta = GetRoutePosition(dist + 0.1f) - p1;
    return {p1, delta.Magnitude() < 0.00001f ? Vec3() : delta.Normalized()};
}

// Measures the current positions instead of the cache, including the way back to the start: two
// waypoints 10 apart give 20.
float WaypointCircuit::GetLapLength() const {
    const int n = static_cast<int>(Waypoints.size());
    if (n < 2) return 0.0f;
    float sum = 0.0f;
    for (int k = 0; k < n; ++k) {
        const engine::Transform* a = Waypoints[k].Get();
        const engine::Transform* b = Waypoints[(k + 1) % n].Get();
        if (a && b) sum += Vec3::Distance(a->position(), b->position());
    }
    return sum;
}

int WaypointCircuit::EnemyCount() const {
    const RaceSetupSO* setup = raceSetupSO.Get();
    return setup ? setup->enemyCount : 0;
}

// SetupAIs plans the grid from the same two counts, so the player's slot and the opponents' slots
// come from the same plan. Keep both calls alike. The result is null when the plan has no player
// slot or the slot's transform is gone.
engine::Transform* WaypointCircuit::GetPlayerSpawnTransform() const {
    const RaceRules::GridPlan plan =
        RaceRules::PlanGrid(static_cast<int>(SpawnPoints.size()), EnemyCount());
    if (plan.playerSlot < 0) return nullptr;
    return SpawnPoints[plan.playerSlot].Get();
}

// The order matters: the first step moves the waypoints, so the path is set up again from their
// final positions, and the opponents come last because each is given that path.
void WaypointCircuit::FinalizeRaceSetup() {
    SetupWaypointsTrigger();
    if (Vexa::AIPath* path = aiPath.Get()) path->ReInitializePathForRace();
    SetupAIs();
}

void WaypointCircuit::SetupWaypointsTrigger() {
    RaceController* race = RaceController::Instance.Get();
    if (race) race->checkpoints.clear();
    std::vector<Vec3> positions;
    std::vector<engine::Transform*> live;
    for (const auto& ref : Waypoints) {
        engine::Transform* wp = ref.Get();
        if (!wp) continue;
        // The lift is relative to the current position, so every call raises the waypoints by
        // another third of a unit.
        wp->SetPosition(wp->position() + wp->up() * (1.0f / 3.0f));
        positions.push_back(wp->position());
        live.push_back(wp);
    }
    // The chosen numbers index the live waypoints, without the null ones, and must be ascending
    // because a single cursor walks them. With 0, 3, 5 the cursor waits at 3 until k reaches 3; a
    // smaller number after that would never match.
    const std::vector<int> chosen = RaceRules::ChooseCheckpoints(positions);
    size_t next = 0;
    for (int k = 0; k < static_cast<int>(live.size()); ++k) {
        auto* trigger = live[k]->gameObject()->GetComponent<WaypointTrigger>();
        // A trigger already on the waypoint is reused, so running the setup again adds no second
        // one.
        if (!trigger) trigger = live[k]->gameObject()->AddComponent<WaypointTrigger>();
        const bool isCheckpoint = next < chosen.size() && chosen[next] == k;
        if (isCheckpoint) {
            ++next;
            if (race) race->checkpoints.emplace_back(trigger);
        }
        trigger->SetupWaypoint(k, isCheckpoint, triggerWidthMult);
    }
    if (live.empty())
        engine::Log::Warning("WaypointCircuit '{}': no waypoints, no checkpoints",
                             gameObject()->name);
}

void WaypointCircuit::SetupAIs() {
    RaceController* race = RaceController::Instance.Get();
    engine::GameObject* parent = engine::GameObject::Create("AI_CarsParent");
    const RaceSetupSO* setup = raceSetupSO.Get();
    if (!setup) {
        engine::Log::Warning("WaypointCircuit '{}': no RaceSetupSO; no opponents",
                             gameObject()->name);
        return;
    }
    const RaceRules::GridPlan plan =
        RaceRules::PlanGrid(static_cast<int>(SpawnPoints.size()), setup->enemyCount);
    if (plan.limited)
        engine::Log::Warning("Trying to spawn mpre enemies then spawnpoints - forced limit");
    // Empty entries are filtered out first, so every random pick below names a real template.
    std::vector<const engine::Template*> templates;
    for (const auto& t : setup->aiCarsTemplates)
        if (t) templates.push_back(t.Get());
    if (templates.empty()) {
        if (plan.opponents > 0)
            engine::Log::Warning("RaceSetupSO '{}': no aiCarsTemplates; no opponents", setup->name);
        return;
    }
    for (int a = 0; a < plan.opponents; ++a) {
        // Opponents take the slots from 0 upwards. A missing slot leaves a gap in the numbering:
        // without slot 1, the cars are Racer 1 and Racer 3, with IDs 0 and 2.
        const engine::Transform* slot = SpawnPoints[a].Get();
        if (!slot) {
            engine::Log::Warning("WaypointCircuit: grid slot {} is gone; skipped", a);
            continue;
        }
        const int pick = engine::Random::Range(0, static_cast<int>(templates.size()));
        engine::GameObject* car =
            engine::Instantiate(templates[std::min<size_t>(pick, templates.size() - 1)],
                                slot->position(), slot->rotation(), parent->transform());
        if (!car) continue;
        car->name = fmt::format("Racer {}", a + 1);
        auto* driver = car->AddComponent<Vexa::RaceAIControl>();
        driver->AIPath = aiPath;
        auto* racer = car->AddComponent<PlayerCarRaceSetup>();
        racer->IsPlayer = false;
        racer->lapsMade = 0;
        racer->lastProgress = 0;
        racer->racerID = a;
        if (race) race->racers.emplace_back(racer);
        // Paints repeat in order when there are more opponents than paints: with three paints, the
        // fourth car gets the first one again.
        if (!setup->aiPaints.empty()) Repaint(car, setup->aiPaints[a % setup->aiPaints.size()]);
        if (auto* controller = car->GetComponent<Vexa::CarController>())
            controller->SetTorqueMult(engine::Random::Range(0.7f, 1.0f));
    }
}

// The number in the name is the waypoint count before the call, padded to three digits, so 7
// waypoints give "Waypoint 007". Without a tile the new object keeps the pose it was created with.
engine::GameObject* WaypointCircuit::AddWayPoint(const engine::Transform* newTile) {
    auto* go =
        engine::GameObject::Create(fmt::format("Waypoint {:03}", Waypoints.size()), transform());
    if (newTile) {
        go->transform()->SetPosition(newTile->position());
        go->transform()->SetRotation(newTile->rotation());
    }
    GetWaySpawnPoints();
    return go;
}

ENGINE_REGISTER(WaypointCircuit)
