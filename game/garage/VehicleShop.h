#pragma once
// VehicleShop: the menu's garage. One car at a time stands on the turntable, browsed with
// next and previous, in two views: the garage (the cars the player owns, with select and
// tuning) and the shop (every car for sale by category, with a price button for cars not
// yet owned). The chosen car goes to the level through the stored settings ("PVid", and its
// tuning under "Tuning" + its key).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/garage/PurchasableVehicle.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Camera;
class GameObject;
class Template;
class Text;
class Transform;
class UIView;
}  // namespace engine

class PriceLabel;
class VehicleShopPoolSO;

class VehicleShop : public engine::Behaviour {
    ENGINE_TYPE(VehicleShop, engine::Behaviour)

    static inline Vexa::SceneInstance<VehicleShop, Vexa::InstanceRule::KeepLast> Instance;

    engine::Ref<engine::UIView> _garageContainer;
    engine::Ref<engine::UIView> _shopContainer;
    engine::Ref<engine::GameObject> _navigationGO;             // hidden while tuning
    std::vector<engine::Ref<VehicleShopPoolSO>> vehiclePools;  // categories; 0 is the default
    engine::Ref<VehicleShopPoolSO> garagePool;                 // filled with the owned cars
    engine::Ref<engine::Transform> _categoryBtnsParent;
    engine::Ref<engine::Template> _categoryBtnsTemplate;
    std::vector<PurchasableVehicle> playerVehicles;
    engine::Ref<engine::GameObject> _ownedLabel;
    engine::Ref<PriceLabel> _purchaseBtn;
    engine::Ref<engine::Transform> carGOsParent;
    engine::Ref<engine::Text> _curCarIDT;
    engine::Ref<VehicleShopPoolSO> activeVehiclePool;
    engine::Ref<engine::GameObject> carPreviewGO;
    int currentCarID = 0;
    engine::Ref<engine::Camera> _garageCamera;
    engine::Ref<engine::Transform> _bigCarPreviewTr;
    // The garage view's select and tuning buttons, hidden while the garage has no car, and a
    // marker shown instead (both optional).
    engine::Ref<engine::GameObject> _selectBtnGO;
    engine::Ref<engine::GameObject> _tuningBtnGO;
    engine::Ref<engine::GameObject> _emptyGarageGO;

    engine::Vec3 startCamPos, bigCamPos;
    engine::Quat startCamRot, bigCamRot;

    static constexpr const char* kLastSlotKey = "LastGarageSlot";
    static constexpr const char* kSelectedKey = "PVid";
    static std::string TuningKey(const std::string& saveKey) { return "Tuning" + saveKey; }

    VehicleShop();
    ~VehicleShop() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SelectCategory(VehicleShopPoolSO* pool);
    void LoadPlayerCars();
    void RefreshPreview();

    void OnClick_ToShop();
    void OnClick_ToGarage();
    void OnClick_NextCar();
    void OnClick_PrevCar();
    void OnClick_Purchase();
    void OnClick_Tuning();
    void OnClick_Select();
    // Stores the tuning text of the car on show (called by the tuning screen).
    void ApplyTuning(const std::string& newTuningStr);

    // The car on show, or null when the active pool is empty.
    PurchasableVehicle* ShownVehicle();
    int ActivePoolCount() const;
    bool InGarageView() const;
    // Whether the camera move of the last preview still runs.
    bool CameraMoving() const { return fovChanger_.IsRunning(); }

private:
    engine::Routine CameraMove(float sizeClass);
    void SpawnCategoryButtons();

    engine::RoutineHandle fovChanger_;
    std::unique_ptr<VehicleShopPoolSO> ownGaragePool_;
};
