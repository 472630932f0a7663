/*
 * Runs the touch interface: it connects the control schemes to the player's input record, shows
 * one scheme at a time and wires the action buttons. Awake binds the schemes, and Start then
 * restores the stored choice and attaches the buttons. Cycling goes through OnSelectNextControl,
 * which stores the new index and lets SelectControl switch the objects and the label.
 * SelectedIndex and AllControls are the state these methods share.
 */
#include "game/controls/MobileUI.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "game/controls/BaseControls.h"
#include "game/localization/NameTag.h"
#include "game/vehicle/CarControllerInput.h"
#include "game/vehicle/GameController.h"
#include "game/vehicle/GameSettings.h"
#include "game/vehicle/PlayerController.h"

namespace Vexa::UI {

// The name strings are what data refers to, and one differs from its member: "PlayerController"
// fills Player. Renaming a member is harmless here, while renaming a string breaks the link to
// stored data.
void MobileUI::Reflect(engine::TypeBuilder<MobileUI>& t) {
    t.Field("UserInput", &MobileUI::UserInput)
        .Field("PlayerController", &MobileUI::Player)
        .Field("CurrentControlText", &MobileUI::CurrentControlText)
        .Field("AllControls", &MobileUI::AllControls)
        .Field("NextGearBtn", &MobileUI::NextGearBtn)
        .Field("PrevGearBtn", &MobileUI::PrevGearBtn)
        .Field("SwitchLightsBtn", &MobileUI::SwitchLightsBtn)
        .Field("SwitchLeftTurnSignalBtn", &MobileUI::SwitchLeftTurnSignalBtn)
        .Field("SwitchRightTurnSignalBtn", &MobileUI::SwitchRightTurnSignalBtn)
        .Field("SwitchAlarmBtn", &MobileUI::SwitchAlarmBtn)
        .Field("ConnectTrailerBtn", &MobileUI::ConnectTrailerBtn)
        .Field("ResetCarBtn", &MobileUI::ResetCarBtn)
        .Field("ChangeViewBtn", &MobileUI::ChangeViewBtn)
        .Field("RestoreCarBtn", &MobileUI::RestoreCarBtn)
        .Field("RestartSceneBtn", &MobileUI::RestartSceneBtn)
        .Field("SetNextCarBtn", &MobileUI::SetNextCarBtn)
        .Field("ExitFromCar", &MobileUI::ExitFromCar)
        .Field("SelectNextControl", &MobileUI::SelectNextControl)
        .Method("OnClick_SelectNextControls", &MobileUI::OnClick_SelectNextControls)
        .Method("OnSelectNextControl", &MobileUI::OnSelectNextControl)
        .Method("SelectControl", &MobileUI::SelectControl);
}

void MobileUI::Awake() {
    const bool mobile = GameSettings::IsMobilePlatform();
    // Returns before any scheme is initialised, so on desktop the buttons get no callbacks that
    // write to the input record.
    if (!mobile) {
        gameObject()->SetActive(false);
        return;
    }
    if (!UserInput) {
        // Without it the schemes would write nothing; the player object above has one.
        UserInput = GetComponentInParent<CarControllerInput>(true);
        engine::Log::Warning("MobileUI {}: UserInput is not set; {}", gameObject()->name,
                             UserInput ? "using the player's input above"
                                       : "no input found, the touch controls drive nothing");
    }
    // Schemes that are not on screen are initialised too, because SelectControl later only
    // switches objects on and off and never binds. Empty slots are skipped.
    for (const auto& scheme : AllControls)
        if (BaseControls* controls = scheme.Get()) controls->Init(UserInput.Get());
}

void MobileUI::Start() {
    // Has to come before BindActions, which asks the player whether leaving the car is allowed.
    if (!Player) Player = GetComponentInParent<Vexa::PlayerController>(true);
    if (engine::Button* next = SelectNextControl.Get())
        next->onClick.AddListener([this] { OnSelectNextControl(); }, this);
    // The stored number is taken as it is; SelectControl brings it into range.
    SelectedIndex = engine::Prefs::GetInt(kIndexKey, 0);
    SelectControl(SelectedIndex);
    BindActions();
}

// Attaches the one-shot actions; unset buttons are skipped. Call it once only, since a second call
// would add the listeners again and a click would then run its action twice.
void MobileUI::BindActions() {
    // Takes a member function pointer, so one helper serves all the input actions that have no
    // arguments. The input is read at click time, so a click after the record is gone does
    // nothing.
    auto bind = [this](const engine::Ref<engine::Button>& button,
                       void (CarControllerInput::*fn)()) {
        if (engine::Button* b = button.Get())
            b->onClick.AddListener(
                [this, fn] {
                    if (CarControllerInput* input = UserInput.Get()) (input->*fn)();
                },
                this);
    };
    bind(NextGearBtn, &CarControllerInput::NextGear);
    bind(PrevGearBtn, &CarControllerInput::PrevGear);
    bind(SwitchLightsBtn, &CarControllerInput::SwitchLights);
    bind(SwitchLeftTurnSignalBtn, &CarControllerInput::SwitchLeftTurnSignal);
    bind(SwitchRightTurnSignalBtn, &CarControllerInput::SwitchRightTurnSignal);
    bind(SwitchAlarmBtn, &CarControllerInput::SwitchAlarm);
    bind(ConnectTrailerBtn, &CarControllerInput::ConnectTrailer);
    bind(ResetCarBtn, &CarControllerInput::ResetCar);
    bind(ChangeViewBtn, &CarControllerInput::ChangeView);
    bind(RestoreCarBtn, &CarControllerInput::RestoreCar);
    // Scene restart and car change belong to the game controller, not the input record, so they
    // cannot use the helper. The controller is looked up on the click, and this is passed only as
    // the owner of the listener.
    if (engine::Button* b = RestartSceneBtn.Get())
        b->onClick.AddListener(
            [] {
                if (GameController* c = GameController::Instance.Get()) c->RestartScene();
            },
            this);
    if (engine::Button* b = SetNextCarBtn.Get())
        b->onClick.AddListener(
            [] {
                if (GameController* c = GameController::Instance.Get()) c->SetNextCar();
            },
            this);
    if (engine::Button* exit = ExitFromCar.Get()) {
        Vexa::PlayerController* player = Player.Get();
        // Decided once, when the buttons are bound: a later change of the permission neither shows
        // nor hides the button. Without a player the button is hidden.
        const bool allowed = player && player->CanExitFromCar();
        exit->gameObject()->SetActive(allowed);
        if (allowed)
            exit->onClick.AddListener(
                [this] {
                    if (Vexa::PlayerController* p = Player.Get()) p->ExitFromCar();
                },
                this);
    }
}

// Shows the scheme at index and updates the label, but does not store the choice; only cycling
// does that. With no schemes it returns before touching SelectedIndex, which may then still hold
// any stored number.
void MobileUI::SelectControl(int index) {
    const int count = Count();
    if (count == 0) {
        engine::Log::Warning("MobileUI {}: AllControls is empty; no scheme to show",
                             gameObject()->name);
        return;
    }
    // With three schemes, a stored 5 becomes 2 and a stored -1 becomes 0. The saved preference
    // keeps its old value until the player cycles.
    if (index < 0 || index >= count) {
        // A template with fewer schemes than the stored choice was made with.
        const int kept = index < 0 ? 0 : count - 1;
        engine::Log::Warning("MobileUI {}: scheme index {} is outside 0..{}; showing {}",
                             gameObject()->name, index, count - 1, kept);
        index = kept;
    }
    SelectedIndex = index;
    // Goes over the whole list and not just the old and new scheme, since the objects may start
    // out in any mix of active and inactive. Turning a scheme off also lets its held buttons raise
    // their release events.
    for (int i = 0; i < count; ++i)
        if (BaseControls* controls = AllControls[i].Get())
            controls->gameObject()->SetActive(i == index);
    // The scheme is already switched at this point, so a missing label, text or name tag affects
    // only the caption.
    engine::GameObject* label = CurrentControlText.Get();
    if (!label) return;
    engine::Text* text = label->GetComponent<engine::Text>();  // rich or plain
    if (!text) return;
    BaseControls* shown = AllControls[index].Get();
    const auto* tag = shown ? shown->GetComponent<TamberTranslation::NameTag>() : nullptr;
    if (!tag) {
        engine::Log::Warning("MobileUI {}: scheme {} has no NameTag; its label is left as it is",
                             gameObject()->name, index);
        return;
    }
    text->text = tag->GetName();
}

// A second entry point for the same step, used by ChangeControlsBtn and available by name through
// reflection.
void MobileUI::OnClick_SelectNextControls() {
    OnSelectNextControl();
}

// Moves to the next scheme and wraps at the end: with three schemes, 2 becomes 3 and then 0. A
// stray -1 is first turned into 2, and a stray 7 into 1, before the step is added.
void MobileUI::OnSelectNextControl() {
    const int count = Count();
    if (count == 0) {
        engine::Log::Warning("MobileUI {}: AllControls is empty; nothing to cycle",
                             gameObject()->name);
        return;
    }
    // Bring a stray index into range first, so the wrap below ends.
    SelectedIndex = ((SelectedIndex % count) + count) % count;
    SelectedIndex += 1;
    if (SelectedIndex >= count) SelectedIndex -= count;
    // Stored before the switch, and already in range, so the next start shows the same scheme as
    // long as the list keeps its length.
    engine::Prefs::SetInt(kIndexKey, SelectedIndex);
    SelectControl(SelectedIndex);
}

// The range check is needed because SelectedIndex can hold an unusable stored value when the list
// is empty. An empty slot in the list also gives null.
BaseControls* MobileUI::CurrentControls() const {
    if (SelectedIndex < 0 || SelectedIndex >= Count()) return nullptr;
    return AllControls[SelectedIndex].Get();
}

// Gives an empty string when there is no current scheme or it has no name tag, so callers need no
// null check.
std::string MobileUI::CurrentControlName() const {
    const BaseControls* shown = CurrentControls();
    const auto* tag = shown ? shown->GetComponent<TamberTranslation::NameTag>() : nullptr;
    return tag ? tag->GetName() : std::string();
}

}  // namespace Vexa::UI

ENGINE_REGISTER(Vexa::UI::MobileUI)
