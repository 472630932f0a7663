/*
 * Runs the car tuning screen from opening to closing. StartTuning prepares the car, the camera and
 * the level, then selects the Body group. Sliders, colour picker and wheel buttons change the car
 * at once, and the apply button follows from comparing the car's tuning string with the one taken
 * at the start. Applying charges the repaint price and then leaves through ExitTuning, the same
 * way closing does. The handlers share carTuning, the car on screen, and categotyUnderTuning, the
 * group being painted.
 */
#include "game/garage/TuningManager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/ColorPicker.h"
#include "engine/ui/widgets/Slider.h"
#include "game/garage/CarTuning.h"
#include "game/garage/PriceLabel.h"
#include "game/garage/SaveSlotBtn.h"
#include "game/garage/SelectTuningTypeBtn.h"
#include "game/garage/TuningBtn.h"
#include "game/garage/TuningCategory.h"
#include "game/garage/TuningReport.h"
#include "game/services/CursorLocker.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/services/PlatformDetector.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"
#include "game/vehicle/InitializePlayer.h"

void TuningManager::Reflect(engine::TypeBuilder<TuningManager>& t) {
    using M = TuningManager;
    t.Field("_mainContriner", &M::_mainContriner)
        .Field("_paintingContainer", &M::_paintingContainer)
        .Field("_wheelHContainer", &M::_wheelHContainer)
        .Field("_varientSwitcherContriner", &M::_varientSwitcherContriner)
        .Field("_typeBtnsHolder", &M::_typeBtnsHolder)
        .Field("colorPicker", &M::colorPicker)
        .Field("tuningCamera", &M::tuningCamera)
        .Field("_repaintPrice", &M::_repaintPrice)
        .Field("_priceLabel", &M::_priceLabel)
        .Field("_applyBtnGO", &M::_applyBtnGO)
        .Field("_frontWHSlider", &M::_frontWHSlider)
        .Field("_rearWHSlider", &M::_rearWHSlider)
        .Field("_frontWRollSlider", &M::_frontWRollSlider)
        .Field("_rearWRollSlider", &M::_rearWRollSlider)
        .Field("_frontWSizeSlider", &M::_frontWSizeSlider)
        .Field("_rearWSizeSlider", &M::_rearWSizeSlider)
        .Field("_saveSlotsContainer", &M::_saveSlotsContainer)
        .Field("_saveSlotsBtnsHolder", &M::_saveSlotsBtnsHolder)
        .Method("OnClick_RevertColor", &M::OnClick_RevertColor)
        .Method("OnClick_ColorPippeteEnable", &M::OnClick_ColorPippeteEnable)
        .Method("OnClick_NextVariant", &M::OnClick_NextVariant)
        .Method("OnClick_PreviusVariant", &M::OnClick_PreviusVariant)
        .Method("OnClick_Painting", &M::OnClick_Painting)
        .Method("OnClick_WheelH", &M::OnClick_WheelH)
        .Method("OnClick_Save", &M::OnClick_Save)
        .Method("OnClick_Load", &M::OnClick_Load)
        .Method("OnClick_SaveSlot", &M::OnClick_SaveSlot)
        .Method("OnClick_ApplyColor", &M::OnClick_ApplyColor)
        .Method("OnClick_Close", &M::OnClick_Close);
}

ENGINE_REGISTER(TuningManager)

namespace {

// Show and Hide are called only when the view is not in that state already, so callers can ask for
// a state repeatedly without tracking it. A missing view is skipped.
template <class T>
void ShowIf(const engine::Ref<T>& view, bool show, bool animate = true) {
    if (!view) return;
    if (show && !view->IsShown()) view->Show(animate);
    if (!show && view->IsShown()) view->Hide(animate);
}

}  // namespace

// --- Creation ---

void TuningManager::Awake() {
    Instance.Claim(this);
    // The callback captures this, which is why OnDestroy has to remove the section.
    reportSection_ = engine::RunReport::AddSection("tuning", [this](nlohmann::json& out) {
        out["open"] = IsTuning;
        out["repaint_price"] = _repaintPrice.Price;
        // The player's car in a level, else the car the screen tuned last.
        CarTuning* car = carTuning.Get();
        if (auto* gc = Vexa::GameController::Instance.Get(); gc && gc->PlayerCar1())
            if (auto* player = gc->PlayerCar1()->GetComponent<CarTuning>()) car = player;
        if (car) TuningReport::Describe(*car, out["car"]);
        nlohmann::json slots = nlohmann::json::object();
        // Slots without a save are left out. The keys are zero-based, so the slot whose button
        // reads 1 is reported under 0.
        for (size_t i = 0; i < saveSlotBtns.size(); ++i)
            if (HasSaveAtSlot(static_cast<int>(i))) slots[std::to_string(i)] = GetSaveAtSlot(i);
        out["slots"] = slots;
    });
    if (tuningCamera) {
        // The field of view and the rig scale are recorded once, before a car's factor has touched
        // them. StartTuning multiplies these values and not the current ones, so factors do not
        // pile up from one opening to the next.
        baseCamera = tuningCamera->GetComponentInChildren<engine::Camera>(true);
        if (baseCamera) camDefaultFOV = baseCamera->fieldOfView;
        rigScaleWas_ = tuningCamera->transform()->localScale();
        tuningCamera->SetActive(false);
    }
    if (_priceLabel) _priceLabel->DisplayPrice(_repaintPrice);

    selectTuningTypeBtns.clear();
    if (_typeBtnsHolder)
        for (engine::Transform* child : _typeBtnsHolder->children())
            if (auto* btn = child->gameObject()->GetComponent<SelectTuningTypeBtn>())
                selectTuningTypeBtns.emplace_back(btn);
    saveSlotBtns.clear();
    if (_saveSlotsBtnsHolder)
        for (engine::Transform* child : _saveSlotsBtnsHolder->children())
            if (auto* btn = child->gameObject()->GetComponent<SaveSlotBtn>()) {
                // The number is the count of slot buttons found so far, so a child without a
                // SaveSlotBtn uses up no number: in the order button, plain child, button, the
                // last one gets 1 and shows 2. It also equals the button's index in saveSlotBtns,
                // which OnClick_SaveSlot relies on.
                btn->SetSlotNum(static_cast<int>(saveSlotBtns.size()));
                saveSlotBtns.emplace_back(btn);
            }

    // One row per slider: its field, its lowest value and the method it drives. The lowest value
    // also decides the highest: -5 gives a range of -5 to 5, while 0 gives 0 to WHEEL_STEPS.
    const struct {
        engine::Ref<engine::Slider>& slider;
        float min;
        void (TuningManager::*set)(float);
    } sliders[] = {
        {_frontWHSlider, 0.0f, &TuningManager::FrontWheelSetHigh},
        {_rearWHSlider, 0.0f, &TuningManager::RearWheelSetHigh},
        {_frontWRollSlider, -5.0f, &TuningManager::FrontWheelSetRoll},
        {_rearWRollSlider, -5.0f, &TuningManager::RearWheelSetRoll},
        {_frontWSizeSlider, 0.0f, &TuningManager::FrontWheelSetSize},
        {_rearWSizeSlider, 0.0f, &TuningManager::RearWheelSetSize},
    };
    for (const auto& s : sliders) {
        if (!s.slider) continue;
        s.slider->minValue = s.min;
        s.slider->maxValue = s.min < 0.0f ? 5.0f : static_cast<float>(WHEEL_STEPS);
        // Copied out of the row, because the table ends with Awake while the handler lives on.
        const auto set = s.set;
        s.slider->onValueChanged.Add([this, set](float v) { (this->*set)(v); }, this);
    }
    if (colorPicker)
        colorPicker->onColorChanged.Add([this](engine::Color) { CP_ColorChanged(); }, this);
}

void TuningManager::OnDestroy() {
    // Leaving the scene with the screen open must not leave the game paused or muted, nor
    // the next scene believing a screen is open.
    if (IsTuning && carTuning) ReleasePause();
    // The handlers capture this and were added with it as their owner, so removing by owner takes
    // them away before the screen is gone.
    if (colorPicker) colorPicker->onColorChanged.RemoveOwner(this);
    for (auto* s : {&_frontWHSlider, &_rearWHSlider, &_frontWRollSlider, &_rearWRollSlider,
                    &_frontWSizeSlider, &_rearWSizeSlider})
        if (*s) (*s)->onValueChanged.RemoveOwner(this);
    engine::RunReport::RemoveSection(reportSection_);
    Instance.Release(this);
}

bool TuningManager::InGarage() const {
    // The hook may be unset, which counts as not being in the garage.
    return Garage.isGarage && Garage.isGarage();
}

bool TuningManager::InLevel() const {
    return Vexa::GameController::Instance.Get() != nullptr;
}

// --- Opening and closing ---

void TuningManager::StartTuning(Vexa::CarController* carController) {
    // Both conditions matter: if the car was destroyed while the screen was open, IsTuning is
    // still true but the screen may be opened on another car.
    if (IsTuning && carTuning) {
        engine::Log::Warning("TuningManager: the tuning screen is already open");
        return;
    }
    CarTuning* tuning = carController ? carController->GetComponent<CarTuning>() : nullptr;
    if (!tuning) {
        engine::Log::Warning("TuningManager: no car with CarTuning to tune");
        return;
    }
    IsTuning = true;
    ShowTuningButtons(false);
    CursorLocker::UnlockCursor();
    // Kept for ReleasePause, which sets this same time scale again when the screen closes.
    PauseTimeScale = engine::Time::timeScale();
    GlobalVolumeManager::MuteSoundPause();

    carTuning = tuning;
    tuning->SetupForTuning(tuningCamera ? tuningCamera->transform()->position()
                                        : tuning->transform()->position());
    tuning->ApplyDefaultColor();
    // Shown first, so the panels inside it have woken (and hidden themselves as they start)
    // before the steps below show or hide them.
    ShowIf(_mainContriner, true);

    SetSliders();
    UpdateTuningCategories();

    if (InLevel()) {
        auto* gc = Vexa::GameController::Instance.Get();
        // The player's object is kept active after Uninitialize and only its canvas is turned off.
        // ExitTuning undoes this part: it updates the selected cars, enables the canvas and shows
        // the manager again.
        if (Vexa::InitializePlayer* player = gc->Player1()) {
            player->Uninitialize();
            player->gameObject()->SetActive(true);
            if (auto* canvas = player->gameObject()->GetComponentInChildren<engine::Canvas>(true))
                canvas->SetEnabled(false);
        }
        gc->HideAnyManager();
    }

    float factor = tuning->CameraOffsetFactor;
    // Written as a negated comparison so that NaN is caught along with zero and negative factors.
    if (!(factor > 0.0f)) {
        engine::Log::Warning("CarTuning '{}': CameraOffsetFactor {} is not above 0; 1 is used",
                             tuning->gameObject()->name, factor);
        factor = 1.0f;
    }
    if (tuningCamera) {
        // Outside the garage the whole rig is scaled; in the garage the field of view widens
        // instead, and less than in proportion. A factor of 2 doubles the rig's scale, but
        // multiplies the field of view by about 1.52 (2 to the power 0.6).
        if (!InGarage())
            tuningCamera->transform()->SetLocalScale(rigScaleWas_ * factor);
        else if (baseCamera)
            baseCamera->fieldOfView = camDefaultFOV * std::pow(factor, 0.6f);
        tuningCamera->SetActive(true);
    }
    // Must be off before Body is selected below. If the pipette were still on from an earlier
    // opening, SelectNewCategory would take the call as a colour pick and not switch groups.
    SelectColorPipette = false;
    if (_varientSwitcherContriner) _varientSwitcherContriner->HideInstant();
    HighlightButtons(false);

    SelectNewCategory(::TuningType::Body);

    // The baseline for UpdateApplyButton, taken last so that the setup steps above do not count as
    // changes by the player.
    startTuningString = tuning->TuningToString();
    if (_applyBtnGO) _applyBtnGO->SetActive(false);
}

// The part of closing that has to happen even when the scene is torn down, shared by ExitTuning
// and OnDestroy. carTuning stays set, so the run report can still describe the last car, while
// clearing the group makes later picker events do nothing.
void TuningManager::ReleasePause() {
    ShowTuningButtons(true);
    engine::Time::SetTimeScale(PauseTimeScale);
    GlobalVolumeManager::UnMuteSoundPause();
    IsTuning = false;
    categotyUnderTuning.reset();
}

void TuningManager::ExitTuning() {
    if (!IsTuning || !carTuning) {
        engine::Log::Warning("TuningManager: the tuning screen is not open");
        return;
    }
    if (tuningCamera) {
        tuningCamera->SetActive(false);
        tuningCamera->transform()->SetLocalScale(rigScaleWas_);
    }
    carTuning->ExitTuning();
    ShowIf(_mainContriner, false);
    ShowTuningButtons(true);
    ShowIf(_saveSlotsContainer, false, false);

    // The cursor stays free in the scene with build index 0 and on mobile devices; elsewhere it is
    // locked again.
    if (engine::SceneManager::GetActiveScene().buildIndex() != 0 &&
        !PlatformDetector::isMobileDevice)
        CursorLocker::LockCursor();
    ReleasePause();

    if (InLevel()) {
        auto* gc = Vexa::GameController::Instance.Get();
        gc->UpdateSelectedCars(false);
        if (Vexa::InitializePlayer* player = gc->Player1())
            if (auto* canvas = player->gameObject()->GetComponentInChildren<engine::Canvas>(true))
                canvas->SetEnabled(true);
        gc->ShowAnyManager();
    }
    // Called last, when IsTuning is already false and the pause is released, so the garage takes
    // over from a closed screen.
    if (InGarage() && Garage.toGarage) Garage.toGarage();
}

void TuningManager::ShowTuningButtons(bool show) {
    // The level's own tuning buttons would show through the screen's top bar.
    if (!show) {
        hiddenButtons_.clear();
        // Only buttons that are active now are remembered, so one that was hidden for another
        // reason is not switched on when the screen closes.
        for (TuningBtn* btn : engine::FindObjectsOfType<TuningBtn>())
            if (btn->gameObject()->activeSelf()) {
                btn->gameObject()->SetActive(false);
                hiddenButtons_.emplace_back(btn->gameObject());
            }
        return;
    }
    for (const auto& go : hiddenButtons_)
        if (go) go->SetActive(true);
    // Emptying the list makes a second call harmless, and there is one: ExitTuning shows the
    // buttons itself and again through ReleasePause.
    hiddenButtons_.clear();
}

// --- Part groups ---

TuningCategory* TuningManager::CurrentCategory() const {
    // The group is kept as a type and looked up on the car each time, so no pointer into the car's
    // groups is held between events. The result is null without a car, without a selected group,
    // or when the car lacks that group.
    if (!carTuning || !categotyUnderTuning) return nullptr;
    return carTuning->GetExistantCategoryByType(*categotyUnderTuning);
}

SelectTuningTypeBtn* TuningManager::GetButtonByType(::TuningType type) const {
    for (const auto& btn : selectTuningTypeBtns)
        if (btn && btn->TuningType == type) return btn.Get();
    return nullptr;
}

void TuningManager::HighlightButtons(bool on) {
    for (const auto& btn : selectTuningTypeBtns) {
        if (!btn) continue;
        if (on)
            btn->HighlightColor();
        else
            btn->DeHighlightColor();
    }
}

void TuningManager::UpdateWheelSwitcher() {
    // The wheel switcher needs a wheel group under tuning and the pipette off, so this has to run
    // after a change to either.
    const bool wheel = categotyUnderTuning && IsWheelType(static_cast<int>(*categotyUnderTuning));
    ShowIf(_varientSwitcherContriner, wheel && !SelectColorPipette);
}

void TuningManager::SelectNewCategory(::TuningType type) {
    if (SelectColorPipette) {
        // The picker takes the clicked group's colour, which paints the group under tuning
        // through the picker's change event; the group under tuning stays.
        SelectColorPipette = false;
        // The pipette ends with this click even if the car lacks the clicked group; in that case
        // no colour is copied.
        HighlightButtons(false);
        if (carTuning)
            if (TuningCategory* source = carTuning->GetExistantCategoryByType(type))
                if (colorPicker) colorPicker->SetColor(source->GetColor());
        // Starting the pipette hid the wheel switcher. With the flag down again, it returns if the
        // group under tuning is a wheel group.
        UpdateWheelSwitcher();
        return;
    }
    if (!carTuning) return;
    TuningCategory* category = carTuning->GetExistantCategoryByType(type);
    // Checked before any state is changed, so a click on a group the car lacks leaves the current
    // selection as it was.
    if (!category) {
        engine::Log::Info("Null category skip");
        return;
    }
    categotyUnderTuning = type;
    underTuningButton = GetButtonByType(type);
    const engine::Color color = category->GetColor();
    // Showing the group's colour is not a pick: it must not repaint the group.
    if (colorPicker) colorPicker->SetColorWithoutNotify(color);
    // Clearing the outline on all buttons first leaves at most one selected, whichever was
    // selected before.
    for (const auto& btn : selectTuningTypeBtns)
        if (btn) btn->DeSelectType();
    if (underTuningButton) {
        underTuningButton->SetColor(color);
        underTuningButton->SelectType();
    }
    UpdateWheelSwitcher();
    // Choosing a group also brings back the painting panel if the wheel sliders were showing.
    OnClick_Painting();
}

void TuningManager::UpdateTuningCategories() {
    for (const auto& btn : selectTuningTypeBtns) {
        if (!btn) continue;
        TuningCategory* category =
            carTuning ? carTuning->GetExistantCategoryByType(btn->TuningType) : nullptr;
        // Buttons of groups this car lacks are hidden, and they can return for the next car
        // because each opening runs this again.
        btn->gameObject()->SetActive(category != nullptr);
        if (category) btn->SetColor(category->GetColor());
    }
}

// --- Sliders ---

int TuningManager::SliderStep(float value) {
    // The small offset absorbs float error just below a whole step: 2.9995 becomes 3.0005 and
    // gives 3. floor is needed for the negative roll values: -3 becomes -2.999, which floor takes
    // back to -3, while a plain cast would give -2.
    return static_cast<int>(std::floor(value + 0.001f));
}

void TuningManager::SetSliders() {
    if (!carTuning) return;
    const struct {
        engine::Ref<engine::Slider>& slider;
        int step;
    } sliders[] = {
        {_frontWHSlider, carTuning->frontWheelH},
        {_rearWHSlider, carTuning->rearWheelH},
        {_frontWRollSlider, carTuning->frontWheelRoll},
        {_rearWRollSlider, carTuning->rearWheelRoll},
        {_frontWSizeSlider, carTuning->frontWheelSize},
        {_rearWSizeSlider, carTuning->rearWheelSize},
    };
    // Set without notifying: the values come from the car, and an event would send them back
    // through SetStep.
    for (const auto& s : sliders)
        if (s.slider) s.slider->SetValueWithoutNotify(static_cast<float>(s.step));
}

// The common path of the six slider handlers: the value is rounded to a step, given to the
// CarTuning method passed in, and the apply button is brought up to date.
void TuningManager::SetStep(void (CarTuning::*set)(int), float value) {
    if (!carTuning) return;
    (carTuning.Get()->*set)(SliderStep(value));
    UpdateApplyButton();
}

void TuningManager::FrontWheelSetHigh(float v) {
    SetStep(&CarTuning::FrontWheelSetHigh, v);
}
void TuningManager::RearWheelSetHigh(float v) {
    SetStep(&CarTuning::RearWheelSetHigh, v);
}
void TuningManager::FrontWheelSetRoll(float v) {
    SetStep(&CarTuning::FrontWheelSetRoll, v);
}
void TuningManager::RearWheelSetRoll(float v) {
    SetStep(&CarTuning::RearWheelSetRoll, v);
}
void TuningManager::FrontWheelSetSize(float v) {
    SetStep(&CarTuning::FrontWheelSetSize, v);
}
void TuningManager::RearWheelSetSize(float v) {
    SetStep(&CarTuning::RearWheelSetSize, v);
}

void TuningManager::UpdateApplyButton() {
    if (!_applyBtnGO || !carTuning) return;
    // Compares the result and not the fact that something moved: a slider pushed from 2 to 4 and
    // back to 2 hides the button again, provided the rest is unchanged.
    _applyBtnGO->SetActive(carTuning->TuningToString() != startTuningString);
}

void TuningManager::CP_ColorChanged() {
    // Picker events that arrive with no group under tuning, such as after closing, end here.
    TuningCategory* category = CurrentCategory();
    if (!category || !colorPicker) return;
    const engine::Color color = colorPicker->color();
    category->SetNewColor(color);
    if (underTuningButton) underTuningButton->SetColor(color);
    UpdateApplyButton();
}

// --- Buttons ---

void TuningManager::OnClick_RevertColor() {
    TuningCategory* category = CurrentCategory();
    if (!category) return;
    category->RevertColor();
    const engine::Color color = category->GetColor();
    // A notifying call would run CP_ColorChanged and paint the whole group in this one colour,
    // while RevertColor has just given each object its own earlier colour.
    if (colorPicker) colorPicker->SetColorWithoutNotify(color);
    if (underTuningButton) underTuningButton->SetColor(color);
    UpdateApplyButton();
}

// Only arms the pipette. The next call to SelectNewCategory does the copying and disarms it.
void TuningManager::OnClick_ColorPippeteEnable() {
    SelectColorPipette = true;
    HighlightButtons(true);
    ShowIf(_varientSwitcherContriner, false);
}

void TuningManager::OnClick_NextVariant() {
    // Variants exist here for wheel groups only, so the step is ignored while another group is
    // under tuning.
    if (!carTuning || !categotyUnderTuning || !IsWheelType(static_cast<int>(*categotyUnderTuning)))
        return;
    carTuning->NextWheels(*categotyUnderTuning);
    UpdateApplyButton();
}

void TuningManager::OnClick_PreviusVariant() {
    if (!carTuning || !categotyUnderTuning || !IsWheelType(static_cast<int>(*categotyUnderTuning)))
        return;
    carTuning->PrevWheels(*categotyUnderTuning);
    UpdateApplyButton();
}

void TuningManager::OnClick_Painting() {
    ShowIf(_paintingContainer, true);
    ShowIf(_wheelHContainer, false);
}

void TuningManager::OnClick_WheelH() {
    ShowIf(_paintingContainer, false);
    ShowIf(_wheelHContainer, true);
}

void TuningManager::OnClick_Save() {
    // Saving and loading open the same slot list; this flag tells OnClick_SaveSlot which of the
    // two a click means.
    SaveAction = true;
    ShowIf(_saveSlotsContainer, true);
}

void TuningManager::OnClick_Load() {
    SaveAction = false;
    ShowIf(_saveSlotsContainer, true);
}

void TuningManager::OnClick_SaveSlot(int slotNum) {
    if (carTuning) {
        if (SaveAction) {
            SetSaveAtSlot(slotNum, carTuning->TuningToString());
            // The string is stored first, because SetSlotNum looks up whether the slot holds a
            // save and shows the marker from that. The number itself does not change.
            if (slotNum >= 0 && slotNum < static_cast<int>(saveSlotBtns.size()) &&
                saveSlotBtns[slotNum])
                saveSlotBtns[slotNum]->SetSlotNum(slotNum);
        } else {
            const std::string saved = GetSaveAtSlot(slotNum);
            // A stored string of five characters or fewer is not loaded and the car stays as it
            // is; the slot list closes all the same.
            if (saved.size() > 5) {
                carTuning->LoadFromStr(saved);  // the wheel group is in place on return
                // Loading changes the wheel steps on the car, so the sliders are moved to match,
                // and the apply button is judged against the tuning from when the screen opened.
                SetSliders();
                UpdateApplyButton();
            }
        }
    }
    ShowIf(_saveSlotsContainer, false);
}

void TuningManager::OnClick_ApplyColor() {
    if (!carTuning) return;
    if (!_repaintPrice.Purchase()) return;  // not enough money: the screen stays open
    // The order matters: the price is paid first, then the garage receives the car with its new
    // tuning, and only then does ExitTuning end the car's tuning. Outside the garage the hook is
    // not called.
    if (InGarage() && Garage.applyTuning) Garage.applyTuning(*carTuning);
    ExitTuning();
}

void TuningManager::OnClick_Close() {
    ExitTuning();
}

// --- Save slots ---

std::string TuningManager::SlotKey(int slot) {
    // The key uses the zero-based number: slot 2 is stored under TuningSaveSlot2 and its button
    // shows 3. Changing the prefix would cut off saves already stored.
    return "TuningSaveSlot" + std::to_string(slot);
}

bool TuningManager::HasSaveAtSlot(int slot) {
    // Tests only that the key exists, so a slot can show its marker and still hold a string too
    // short for OnClick_SaveSlot to load.
    return engine::Prefs::HasKey(SlotKey(slot));
}

std::string TuningManager::GetSaveAtSlot(int slot) {
    return engine::Prefs::GetString(SlotKey(slot), "");
}

void TuningManager::SetSaveAtSlot(int slot, const std::string& tuning) {
    engine::Prefs::SetString(SlotKey(slot), tuning);
}
