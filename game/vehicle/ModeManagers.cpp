#include "game/vehicle/ModeManagers.h"

#include "game/modes/ChaosManager.h"
#include "game/modes/CollectorManager.h"
#include "game/modes/DeliveryManager.h"
#include "game/modes/DriftManager.h"
#include "game/modes/PlayZoneManager.h"
#include "game/modes/RaceController.h"
#include "game/modes/StuntManager.h"

namespace Vexa::ModeManagers {

namespace {

struct Entry {
    void (*initialize)();
    void (*hide)();
    void (*show)();
};

// One manager: its scene instance, its set-up call, and its HideUI / ShowUI. (Two overloads
// rather than a test of the member pointer against null: that test is not a constant
// expression for every compiler setting, the sanitizers' among them.)
template <class M, void (M::*Initialize)()>
constexpr Entry Manager() {
    return {[] {
                if (M::Instance) (M::Instance.Get()->*Initialize)();
            },
            [] {
                if (M::Instance) M::Instance->HideUI();
            },
            [] {
                if (M::Instance) M::Instance->ShowUI();
            }};
}
// A mode whose set-up has not been written yet.
template <class M>
constexpr Entry Manager() {
    return {[] {},
            [] {
                if (M::Instance) M::Instance->HideUI();
            },
            [] {
                if (M::Instance) M::Instance->ShowUI();
            }};
}

// Adding a mode is one line here (and its include above).
constexpr Entry kManagers[] = {
    Manager<DeliveryManager, &DeliveryManager::InitializeDelivery>(),
    Manager<RaceController, &RaceController::InitializeRace>(),
    Manager<DriftManager, &DriftManager::InitializeDrift>(),
    Manager<ChaosManager, &ChaosManager::InitializeChaos>(),
    Manager<StuntManager, &StuntManager::InitializeMechanic>(),
    Manager<PlayZoneManager, &PlayZoneManager::InitializeMechanic>(),
    Manager<CollectorManager, &CollectorManager::InitializeMechanic>(),
};

}  // namespace

void InitializeAll() {
    for (const Entry& e : kManagers) e.initialize();
}

void HideAll() {
    for (const Entry& e : kManagers) e.hide();
}

void ShowAll() {
    for (const Entry& e : kManagers) e.show();
}

}  // namespace Vexa::ModeManagers
