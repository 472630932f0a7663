#pragma once
// TuningManager: the tuning screen. It edits one car's CarTuning live while the car stands
// parked in front of the tuning camera: paint per part group through the colour picker (with
// a pipette that copies another group's colour), the wheel set through next and previous,
// ride height, camber and wheel size per axle on ten-step sliders, and save slots that hold
// tuning strings. Applying costs the repaint price; in the garage the new tuning string is
// then saved for the car, in a level it stays on the car for the rest of the level.
//
// It works in the garage (opened on the preview car) and in a level (TuningBtn, on the
// player's car). The garage plugs in through `Garage`, so this screen knows nothing of it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/garage/PurchasableItem.h"
#include "game/garage/TuningType.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Camera;
class ColorPicker;
class GameObject;
class Slider;
class Transform;
class UIView;
}  // namespace engine
namespace Vexa {
class CarController;
}

class CarTuning;
class PriceLabel;
class SaveSlotBtn;
class SelectTuningTypeBtn;
struct TuningCategory;

class TuningManager : public engine::Behaviour {
    ENGINE_TYPE(TuningManager, engine::Behaviour)

    static constexpr int WHEEL_STEPS = 10;
    static inline Vexa::SceneInstance<TuningManager, Vexa::InstanceRule::KeepLast> Instance;

    // The garage's side of the screen, set by the garage while it exists.
    struct GarageLink {
        std::function<bool()> isGarage;               // the scene is the garage
        std::function<void(CarTuning&)> applyTuning;  // saves the car's new tuning string
        std::function<void()> toGarage;               // back to the garage view
    };
    static inline GarageLink Garage;

    // --- Designer fields ---
    engine::Ref<engine::UIView> _mainContriner;
    engine::Ref<engine::UIView> _paintingContainer;
    engine::Ref<engine::UIView> _wheelHContainer;
    engine::Ref<engine::UIView> _varientSwitcherContriner;
    engine::Ref<engine::Transform> _typeBtnsHolder;
    engine::Ref<engine::ColorPicker> colorPicker;
    engine::Ref<engine::GameObject> tuningCamera;
    PurchasableItem _repaintPrice;
    engine::Ref<PriceLabel> _priceLabel;
    engine::Ref<engine::GameObject> _applyBtnGO;
    engine::Ref<engine::Slider> _frontWHSlider, _rearWHSlider;
    engine::Ref<engine::Slider> _frontWRollSlider, _rearWRollSlider;
    engine::Ref<engine::Slider> _frontWSizeSlider, _rearWSizeSlider;
    engine::Ref<engine::UIView> _saveSlotsContainer;
    engine::Ref<engine::Transform> _saveSlotsBtnsHolder;

    // --- State ---
    engine::Ref<CarTuning> carTuning;
    // The group being painted, by type: the car collects its groups anew after a wheel change.
    std::optional<::TuningType> categotyUnderTuning;
    float PauseTimeScale = 1.0f;
    static inline bool IsTuning = false;
    std::vector<engine::Ref<SelectTuningTypeBtn>> selectTuningTypeBtns;
    engine::Ref<SelectTuningTypeBtn> underTuningButton;
    std::vector<engine::Ref<SaveSlotBtn>> saveSlotBtns;
    bool SaveAction = false;
    float camDefaultFOV = 60.0f;
    engine::Ref<engine::Camera> baseCamera;
    std::string startTuningString;
    bool SelectColorPipette = false;

    // --- Opening and closing ---
    // Null, a car without CarTuning, or a second call while the screen is open is refused
    // (logged): the pose and time scale saved by the first opening stay.
    void StartTuning(Vexa::CarController* carController);
    void ExitTuning();

    // --- Part groups ---
    void SelectNewCategory(::TuningType type);
    void UpdateTuningCategories();
    SelectTuningTypeBtn* GetButtonByType(::TuningType type) const;
    // The car's group under tuning, or null.
    TuningCategory* CurrentCategory() const;
    static bool IsWheelType(int type) { return type >= 5 && type <= 8; }

    // --- Sliders: the step is the largest integer not above value + 0.001 ---
    void FrontWheelSetHigh(float value);
    void RearWheelSetHigh(float value);
    void FrontWheelSetRoll(float value);
    void RearWheelSetRoll(float value);
    void FrontWheelSetSize(float value);
    void RearWheelSetSize(float value);
    static int SliderStep(float value);

    void UpdateApplyButton();
    void CP_ColorChanged();

    // --- Buttons ---
    void OnClick_RevertColor();
    void OnClick_ColorPippeteEnable();
    void OnClick_NextVariant();
    void OnClick_PreviusVariant();
    void OnClick_Painting();
    void OnClick_WheelH();
    void OnClick_Save();
    void OnClick_Load();
    void OnClick_SaveSlot(int slotNum);
    void OnClick_ApplyColor();
    void OnClick_Close();

    // --- Save slots ("TuningSaveSlot" + slot) ---
    static std::string SlotKey(int slot);
    static bool HasSaveAtSlot(int slot);
    static std::string GetSaveAtSlot(int slot);
    static void SetSaveAtSlot(int slot, const std::string& tuning);

    void Awake() override;
    void OnDestroy() override;

private:
    bool InLevel() const;
    bool InGarage() const;
    void SetSliders();
    void UpdateWheelSwitcher();
    void HighlightButtons(bool on);
    void ReleasePause();
    void SetStep(void (CarTuning::*set)(int), float value);

    void ShowTuningButtons(bool show);

    engine::Vec3 rigScaleWas_{1.0f, 1.0f, 1.0f};
    std::vector<engine::Ref<engine::GameObject>> hiddenButtons_;
    int reportSection_ = -1;
};
