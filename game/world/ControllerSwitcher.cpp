/*
 * Moves the player between the car and a spawned camera rig, with camController as the mode
 * itself: a live reference means free camera, an empty one means driving. The U key or a bound
 * button reaches SwitchCamType, which picks the direction from that reference. Going out checks
 * what it needs, hides the driving controls, unbinds the player and spawns the rig; coming back
 * undoes this. Interface objects register from their Start and are told the mode then and at later
 * switches.
 */
#include "game/world/ControllerSwitcher.h"

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/platform/AmbientTraffic.h"
#include "game/controls/BaseControls.h"
#include "game/controls/MobileUI.h"
#include "game/garage/CarSelectScreen.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"
#include "game/vehicle/InitializePlayer.h"
#include "game/world/CameraMoveController.h"
#include "game/world/FreeCamController.h"
#include "game/world/FreeCameraReport.h"

void ControllerSwitcher::Reflect(engine::TypeBuilder<ControllerSwitcher>& t) {
    t.Field("FreeCamTemplate", &ControllerSwitcher::FreeCamTemplate)
        .Field("EnableSwitcher", &ControllerSwitcher::EnableSwitcher)
        .Method("SwitchCamType", &ControllerSwitcher::SwitchCamType)
        .Method("SwitchToCar", &ControllerSwitcher::SwitchToCar)
        .Method("SwitchToFreeCam", &ControllerSwitcher::SwitchToFreeCam);
}

// Claimed in Awake so that the instance is there when a ControlsDependant looks it up in Start.
void ControllerSwitcher::Awake() {
    Instance.Claim(this);
    FreeCameraReport::Register();
}

void ControllerSwitcher::OnDestroy() {
    Instance.Release(this);
}

// EnableSwitcher gates the key alone; a button bound to SwitchCamType still works with it off.
void ControllerSwitcher::Update() {
    if (engine::Input::keyboardPresent() && EnableSwitcher &&
        engine::Input::GetKeyDown(engine::KeyCode::U))
        SwitchCamType();
}

// The car selection screen blocks the toggle here, not in SwitchToCar or SwitchToFreeCam, so a
// direct call to those two skips that test.
void ControllerSwitcher::SwitchCamType() {
    if (CarSelectScreen::Instance && CarSelectScreen::Instance->IsInUse()) return;
    if (camController)
        SwitchToCar();
    else
        SwitchToFreeCam();
}

// Dependants destroyed since the last switch are dropped first, because the loop dereferences its
// entries without a test.
void ControllerSwitcher::TellDependants(bool freeCam) {
    std::erase_if(controlsDependants, [](const engine::Ref<ControlsDependant>& d) { return !d; });
    for (auto& d : controlsDependants) d->OnSwitchControls(freeCam);
}

// Acts on the parent of the first control, so whatever else sits under that parent goes with it
// and controls placed elsewhere are untouched. Without a player, a MobileUI or a first control it
// does nothing.
void ControllerSwitcher::ShowTouchDriving(bool shown) {
    Vexa::GameController* gc = Vexa::GameController::Instance.Get();
    Vexa::InitializePlayer* player = gc ? gc->Player1() : nullptr;
    if (!player) return;
    auto* ui = player->gameObject()->GetComponentInChildren<Vexa::UI::MobileUI>(true);
    if (!ui || ui->AllControls.empty() || !ui->AllControls[0]) return;
    if (engine::Transform* parent = ui->AllControls[0]->transform()->parent())
        parent->gameObject()->SetActive(shown);
}

void ControllerSwitcher::SwitchToFreeCam() {
    if (camController) {
        engine::Log::Info("Already has camController");
        return;
    }
    Vexa::GameController* gc = Vexa::GameController::Instance.Get();
    Vexa::CarController* car = gc ? gc->PlayerCar1() : nullptr;
    Vexa::InitializePlayer* player = gc ? gc->Player1() : nullptr;
    // These tests come before the first change, so a refused switch leaves the player bound and
    // the controls as they were.
    if (!car || !player) {
        engine::Log::Warning("Free camera: no player car or player to leave; staying in the car");
        return;
    }
    if (!FreeCamTemplate) {
        engine::Log::Warning("Free camera: no camera rig template; staying in the car");
        return;
    }
    TellDependants(true);
    // One unit above the car's origin: a car at (10, 2, 5) gives (10, 3, 5).
    const engine::Vec3 at = car->transform()->position() + engine::Vec3(0.0f, 1.0f, 0.0f);
    player->Uninitialize();
    player->gameObject()->SetActive(true);
    ShowTouchDriving(false);
    engine::GameObject* rig =
        engine::Instantiate(FreeCamTemplate.Get(), at, engine::Quat::Identity());
    camController = rig ? rig->GetComponentInChildren<FreeCamController>(true) : nullptr;
    // The player is already unbound here, so a failure has to be rolled back: the useless rig
    // goes, the car is bound again, and touch controls and dependants return to driving. The
    // switch is not counted.
    if (!camController) {
        engine::Log::Warning("Free camera: the rig has no FreeCamController");
        if (rig) engine::Object::Destroy(rig);
        gc->UpdateSelectedCars(false);
        ShowTouchDriving(true);
        TellDependants(false);
        return;
    }
    if (camController->CMC) camController->CMC->TeleportToPosition(at);
    if (engine::AmbientTraffic* traffic = engine::AmbientTraffic::Instance())
        traffic->SetViewer(camController->GetCameraTransfrom());
    ++switches_;
}

void ControllerSwitcher::SwitchToCar() {
    if (!camController) return;
    TellDependants(false);
    // The rig is the spawned root above the controller.
    engine::Transform* root = camController->transform();
    while (root->parent()) root = root->parent();
    // Off at once: its camera and listener must not overlap the car's for the frame the
    // destruction waits for.
    root->gameObject()->SetActive(false);
    engine::Object::Destroy(root->gameObject());
    // Cleared by hand because the destruction is delayed; until then the old reference could still
    // read as free camera.
    camController = nullptr;
    Vexa::GameController* gc = Vexa::GameController::Instance.Get();
    if (gc) gc->UpdateSelectedCars(false);
    ShowTouchDriving(true);
    if (engine::AmbientTraffic* traffic = engine::AmbientTraffic::Instance())
        if (gc && gc->PlayerCar1()) traffic->SetViewer(gc->PlayerCar1()->transform());
    ++switches_;
}

// A late arrival gets the current mode at once instead of waiting for the next switch.
void ControllerSwitcher::AddControlsDependant(ControlsDependant* cd) {
    if (!cd) return;
    controlsDependants.emplace_back(cd);
    cd->OnSwitchControls(IsFreeCam());
}

void ControlsDependant::Reflect(engine::TypeBuilder<ControlsDependant>& t) {
    t.Field("EnableOnCar", &ControlsDependant::EnableOnCar)
        .Field("EnableOnFreeCam", &ControlsDependant::EnableOnFreeCam);
}

void ControlsDependant::Start() {
    if (ControllerSwitcher* s = ControllerSwitcher::Instance.Get()) s->AddControlsDependant(this);
}

// This may switch off the dependant's own object. It stays in the switcher's list, which is how a
// later switch can bring it back. With the default flags, true hides it and false shows it.
void ControlsDependant::OnSwitchControls(bool isFreeCam) {
    gameObject()->SetActive(isFreeCam ? EnableOnFreeCam : EnableOnCar);
}

ENGINE_REGISTER(ControllerSwitcher)
ENGINE_REGISTER(ControlsDependant)
