/*
 * Runs the garage and the shop as two views over one preview: the active pool and currentCarID
 * name the car on show, and RefreshPreview rebuilds the model, labels, buttons and camera from
 * them. Start loads the category pools, then LoadPlayerCars fills the garage pool with copies of
 * the owned cars. Browsing, choosing a category and buying change the pool, the index or the
 * ownership and end in RefreshPreview. Tuning takes the previewed car to another screen, and
 * ApplyTuning stores the resulting string under that car's key.
 */
#include "game/garage/VehicleShop.h"

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/garage/GarageCameraMath.h"
#include "game/garage/GarageLinks.h"
#include "game/garage/PriceLabel.h"
#include "game/garage/VehicleCategoryButton.h"
#include "game/garage/VehicleShopPoolSO.h"
#include "game/services/SaveLoad.h"
#include "game/vehicle/CarController.h"

void VehicleShop::Reflect(engine::TypeBuilder<VehicleShop>& t) {
    t.Field("_garageContainer", &VehicleShop::_garageContainer)
        .Field("_shopContainer", &VehicleShop::_shopContainer)
        .Field("_navigationGO", &VehicleShop::_navigationGO)
        .Field("vehiclePools", &VehicleShop::vehiclePools)
        .Field("garagePool", &VehicleShop::garagePool)
        .Field("_categoryBtnsParent", &VehicleShop::_categoryBtnsParent)
        .Field("_categoryBtnsTemplate", &VehicleShop::_categoryBtnsTemplate)
        .Field("_ownedLabel", &VehicleShop::_ownedLabel)
        .Field("_purchaseBtn", &VehicleShop::_purchaseBtn)
        .Field("carGOsParent", &VehicleShop::carGOsParent)
        .Field("_curCarIDT", &VehicleShop::_curCarIDT)
        .Field("_garageCamera", &VehicleShop::_garageCamera)
        .Field("_bigCarPreviewTr", &VehicleShop::_bigCarPreviewTr)
        .Field("_selectBtnGO", &VehicleShop::_selectBtnGO)
        .Field("_tuningBtnGO", &VehicleShop::_tuningBtnGO)
        .Field("_emptyGarageGO", &VehicleShop::_emptyGarageGO)
        .Method("OnClick_ToShop", &VehicleShop::OnClick_ToShop)
        .Method("OnClick_ToGarage", &VehicleShop::OnClick_ToGarage)
        .Method("OnClick_NextCar", &VehicleShop::OnClick_NextCar)
        .Method("OnClick_PrevCar", &VehicleShop::OnClick_PrevCar)
        .Method("OnClick_Purchase", &VehicleShop::OnClick_Purchase)
        .Method("OnClick_Tuning", &VehicleShop::OnClick_Tuning)
        .Method("OnClick_Select", &VehicleShop::OnClick_Select);
}

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

VehicleShop::VehicleShop() = default;
VehicleShop::~VehicleShop() = default;

// The camera poses are recorded here, before any CameraMove shifts the camera, since every later
// move is worked out from them. Without a pose for big cars both poses are equal.
void VehicleShop::Awake() {
    Instance.Claim(this);
    garage::ConnectTuningScreen(*this);
    if (_garageCamera) {
        startCamPos = _garageCamera->transform()->position();
        startCamRot = _garageCamera->transform()->rotation();
    }
    if (_bigCarPreviewTr) {
        bigCamPos = _bigCarPreviewTr->position();
        bigCamRot = _bigCarPreviewTr->rotation();
    } else {
        bigCamPos = startCamPos;
        bigCamRot = startCamRot;
    }
}

void VehicleShop::OnDestroy() {
    Instance.Release(this);
    garage::DisconnectTuningScreen(*this);
}

void VehicleShop::Start() {
    // Empty references go first, because the loops here and in LoadPlayerCars use each pool
    // without a null check.
    std::erase_if(vehiclePools, [](const auto& p) { return !p; });
    if (vehiclePools.empty()) engine::Log::Warning("VehicleShop: no vehicle pools");
    if (!garagePool) {
        // Without its own asset the garage list lives in a pool made for this scene.
        engine::Log::Warning("VehicleShop: no garage pool set; using a scene-local one");
        // ownGaragePool_ owns this pool and garagePool only refers to it, so the owner must stay
        // in place while the shop is in use.
        ownGaragePool_ = std::make_unique<VehicleShopPoolSO>();
        ownGaragePool_->name = "Garage";
        garagePool = ownGaragePool_.get();
    }
    activeVehiclePool = vehiclePools.empty() ? garagePool : vehiclePools.front();
    // The records must be loaded before LoadPlayerCars, which copies the owned ones; a later
    // change to a record would not reach its copy.
    for (auto& pool : vehiclePools)
        for (auto& v : pool->Vehicles) v.Load();
    SpawnCategoryButtons();
    LoadPlayerCars();
}

void VehicleShop::SpawnCategoryButtons() {
    if (!_categoryBtnsParent) return;
    // Counting down keeps the remaining indices valid whether or not Destroy detaches a child at
    // once. The old buttons go even when there is no template to replace them.
    for (int i = _categoryBtnsParent->childCount() - 1; i >= 0; --i)
        engine::Object::Destroy(_categoryBtnsParent->GetChild(i)->gameObject());
    if (!_categoryBtnsTemplate) return;
    for (auto& pool : vehiclePools) {
        engine::GameObject* btn =
            engine::Instantiate(_categoryBtnsTemplate.Get(), _categoryBtnsParent.Get());
        if (!btn) continue;
        if (auto* category = btn->GetComponent<VehicleCategoryButton>())
            category->InitializeButton(pool.Get());
    }
}

// Rebuilds the garage list from scratch, in the order of the pools and of the cars within them,
// and switches to the garage view. The stored slot is a position in this list, not a car's key.
void VehicleShop::LoadPlayerCars() {
    playerVehicles.clear();
    for (auto& pool : vehiclePools)
        for (auto& v : pool->Vehicles)
            if (v.Owned) playerVehicles.push_back(v);
    garagePool->Vehicles = playerVehicles;
    activeVehiclePool = garagePool;
    // With no slot stored, the current index is the default and still goes through the range check
    // below.
    currentCarID = engine::Prefs::GetInt(kLastSlotKey, currentCarID);
    // A stored slot past the owned cars, or a negative or damaged one, shows the first car.
    if (currentCarID < 0 || currentCarID >= static_cast<int>(playerVehicles.size()))
        currentCarID = 0;
    RefreshPreview();
}

// Gives null for an empty list or an index outside it. The pointer leads into the pool's own list,
// so it must not be kept across LoadPlayerCars, which replaces the garage list.
PurchasableVehicle* VehicleShop::ShownVehicle() {
    if (!activeVehiclePool) return nullptr;
    auto& cars = activeVehiclePool->Vehicles;
    if (currentCarID < 0 || currentCarID >= static_cast<int>(cars.size())) return nullptr;
    return &cars[static_cast<size_t>(currentCarID)];
}

int VehicleShop::ActivePoolCount() const {
    return activeVehiclePool ? static_cast<int>(activeVehiclePool->Vehicles.size()) : 0;
}

// The view is told by which pool is active; no separate flag has to be kept in step.
bool VehicleShop::InGarageView() const {
    return activeVehiclePool && activeVehiclePool == garagePool;
}

// Call this after any change to the active pool or currentCarID. It replaces the model on show and
// may start a camera move, so the index must already be valid for the new list.
void VehicleShop::RefreshPreview() {
    if (carPreviewGO) engine::Object::Destroy(carPreviewGO.Get());
    carPreviewGO = nullptr;
    const int count = ActivePoolCount();
    if (count == 0) currentCarID = 0;
    PurchasableVehicle* car = ShownVehicle();
    // The counter starts at one for the player: index 2 of 5 cars reads "3/5", and an empty list
    // reads "0/0".
    if (_curCarIDT)
        _curCarIDT->text = std::to_string(car ? currentCarID + 1 : 0) + "/" + std::to_string(count);
    // An empty garage (no car owned, none free) shows nothing to select or tune.
    const bool emptyGarage = !car && InGarageView();
    SetShown(_selectBtnGO, car != nullptr);
    SetShown(_tuningBtnGO, car != nullptr);
    SetShown(_emptyGarageGO, emptyGarage);
    // Leaving here also skips the slot saving at the end, so an empty list does not overwrite the
    // stored slot.
    if (!car) {
        SetShown(_ownedLabel, false);
        if (_purchaseBtn) _purchaseBtn->gameObject()->SetActive(false);
        return;
    }

    if (car->vehicleTemplate && carGOsParent)
        carPreviewGO = engine::Instantiate(car->vehicleTemplate.Get(), carGOsParent.Get());
    else
        engine::Log::Warning("VehicleShop: car '{}' has no template to show", car->SaveKey);

    SetShown(_ownedLabel, car->Owned);
    if (_purchaseBtn) {
        _purchaseBtn->gameObject()->SetActive(!car->Owned);
        if (!car->Owned) _purchaseBtn->DisplayPrice(*car);
    }

    // A car without a model keeps size class 1, so the camera still gets a target.
    float sizeClass = 1.0f;
    if (carPreviewGO) {
        // Reads the string that ApplyTuning stores under the same key, so a car's tuning shows
        // again whenever its preview is rebuilt.
        garage::LoadTuning(*carPreviewGO, SaveLoad::GetString(TuningKey(car->SaveKey), ""));
        sizeClass = garage::SafeSizeClass(garage::CameraOffsetFactor(*carPreviewGO));
    }
    // A move still running must stop first, or two coroutines would set the same camera every
    // frame. The new move starts from wherever the camera is at that moment.
    if (fovChanger_.IsRunning()) StopCoroutine(fovChanger_);
    if (_garageCamera) fovChanger_ = StartCoroutine(CameraMove(sizeClass));
    if (carPreviewGO) {
        auto* tr = carPreviewGO->transform();
        // The factor multiplies the scale the new model came with. As the model is made anew on
        // each refresh, the factors do not pile up.
        tr->SetLocalScale(tr->localScale() * garage::PreviewScale(sizeClass));
    }
    // Only garage positions are stored. A shop index counts through a different list and would
    // point at the wrong car on the next load.
    if (InGarageView()) {
        engine::Prefs::SetInt(kLastSlotKey, currentCarID);
        engine::Prefs::Save();
    }
}

// Blends the camera from its present pose and field of view to those for the size class, one step
// per frame. Progress is the elapsed engine time itself, so the move ends once that reaches 1.
engine::Routine VehicleShop::CameraMove(float sizeClass) {
    engine::Camera* cam = _garageCamera.Get();
    engine::Transform* tr = cam->transform();
    const float targetFov = garage::TargetFieldOfView(sizeClass);
    const garage::CameraPose from{tr->position(), tr->rotation()};
    const garage::CameraPose target =
        garage::TargetPose({startCamPos, startCamRot}, {bigCamPos, bigCamRot}, sizeClass);
    const float startTime = engine::Time::time();
    const float startFov = cam->fieldOfView;
    float progress = 0.0f;
    while (progress < 1.0f) {
        progress = engine::Time::time() - startTime;
        const float a = garage::FieldOfViewBlend(progress);
        // A blend of 0 gives the starting field of view and 1 the target; at 0.25 the result is a
        // quarter of the way there.
        cam->fieldOfView = a * targetFov + (1.0f - a) * startFov;
        tr->SetPositionAndRotation(engine::Vec3::Slerp(from.position, target.position, progress),
                                   engine::Quat::Slerp(from.rotation, target.rotation, progress));
        co_await engine::NextFrame{};
    }
}

// The index goes back to the first car because a position from the previous list may not exist in
// the new one.
void VehicleShop::SelectCategory(VehicleShopPoolSO* pool) {
    if (!pool) return;
    currentCarID = 0;
    activeVehiclePool = pool;
    RefreshPreview();
}

void VehicleShop::OnClick_ToShop() {
    if (_garageContainer) _garageContainer->Hide();
    if (_shopContainer) _shopContainer->Show();
    // With no category pools the shop falls back to the garage list, and InGarageView is then true
    // there as well.
    SelectCategory(vehiclePools.empty() ? garagePool.Get() : vehiclePools.front().Get());
}

void VehicleShop::OnClick_ToGarage() {
    if (carPreviewGO) engine::Object::Destroy(carPreviewGO.Get());
    carPreviewGO = nullptr;
    // OnClick_Tuning hides the navigation, so it has to be switched on again when the garage
    // returns.
    SetShown(_navigationGO, true);
    if (_garageContainer) _garageContainer->Show();
    if (_shopContainer) _shopContainer->Hide();
    LoadPlayerCars();
}

void VehicleShop::OnClick_NextCar() {
    const int count = ActivePoolCount();
    if (count == 0) return;
    // Wraps at the end: with 3 cars, index 2 goes to 0.
    currentCarID = currentCarID + 1 >= count ? 0 : currentCarID + 1;
    RefreshPreview();
}

void VehicleShop::OnClick_PrevCar() {
    const int count = ActivePoolCount();
    // Without this return an empty list would give index -1 below.
    if (count == 0) return;
    currentCarID = currentCarID - 1 < 0 ? count - 1 : currentCarID - 1;
    RefreshPreview();
}

void VehicleShop::OnClick_Purchase() {
    PurchasableVehicle* car = ShownVehicle();
    if (!car || car->Owned) return;
    // A failed purchase returns before any view or list changes, so the same car stays on show.
    if (!car->Purchase()) {
        engine::Log::Info("!Pruchse no money");
        return;
    }
    // The garage list is rebuilt from the category pools, so the category's own record must
    // say owned too (the shown record may be the garage pool's copy).
    if (PurchasableVehicle* source = VehicleShopPoolSO::Find(vehiclePools, car->SaveKey))
        source->Owned = true;
    engine::Log::Info("Pruchsed");
    // This must come after the source record is marked, since it leads to LoadPlayerCars, which
    // picks cars by Owned. It also replaces the garage list, so the car pointer is not used past
    // this point.
    OnClick_ToGarage();
}

void VehicleShop::OnClick_Tuning() {
    // Both checks come before anything is hidden, so a car that cannot be tuned leaves the buttons
    // as they were.
    if (!carPreviewGO) return;
    auto* car = carPreviewGO->GetComponent<Vexa::CarController>();
    if (!car) {
        engine::Log::Warning("VehicleShop: the car on show has no CarController to tune");
        return;
    }
    SetShown(_navigationGO, false);
    if (_garageContainer) _garageContainer->Hide();
    if (_shopContainer) _shopContainer->Hide();
    // Without a tuning screen the garage comes straight back instead of leaving the player
    // with no buttons at all.
    if (!garage::StartTuning(*car)) {
        SetShown(_navigationGO, true);
        if (_garageContainer) _garageContainer->Show();
    }
}

// The string goes to whichever car is on show at the time of the call, so the selection must not
// change between opening the tuning screen and applying.
void VehicleShop::ApplyTuning(const std::string& newTuningStr) {
    PurchasableVehicle* car = ShownVehicle();
    if (!car) return;
    SaveLoad::SetString(TuningKey(car->SaveKey), newTuningStr);
}

void VehicleShop::OnClick_Select() {
    PurchasableVehicle* car = ShownVehicle();
    if (!car) return;
    // The choice is stored by the car's key, not its slot, and is saved before the level picker
    // opens.
    engine::Prefs::SetString(kSelectedKey, car->SaveKey);
    engine::Prefs::Save();
    garage::ShowLevelPicker();
}

ENGINE_REGISTER(VehicleShop)
