// The tuning screen on the shipped template and road car: slider steps, the apply button
// that shows only while something changed, the pipette, save slots, paying for a repaint,
// the garage's side, and the guards around opening and leaving. End to end, headless: a
// click timeline in the test drive repaints the car, changes its wheels and pays.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/ColorPicker.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "game/garage/CarTuning.h"
#include "game/garage/CurrencySO.h"
#include "game/garage/SaveSlotBtn.h"
#include "game/garage/SelectTuningTypeBtn.h"
#include "game/garage/TuningBtn.h"
#include "game/garage/TuningManager.h"
#include "game/services/GlobalVolumeManager.h"
#include "game/vehicle/CarController.h"
#include "tests/game/flow/HeadlessRun.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace {

using engine::Color;
using engine::Vec3;

// Drives the tuning screen from its shipped template against a real car in the driving rig. The
// constructor clears the shared statics and the saved values, sets up the screen and lets the car
// settle; a test then calls Open and the same handlers that the buttons and sliders use. What the
// player changes lands on the car at once, and the checks read it back from the car, the widgets,
// the balance and the saved values. Garage is a set of callbacks that a test may fill in to play
// the garage's side. A separate end-to-end test runs the whole game headless on a click timeline.
class TuningScreen : public vehicletest::DrivingRig {
protected:
    TuningScreen() {
        // Saved values, balances, mute state and the garage callbacks outlive a single test, so
        // they are cleared before the screen is created.
        engine::Prefs::DeleteAll();
        CurrencySO::ResetAll();
        GlobalVolumeManager::Reset();
        engine::Time::SetTimeScale(1.0f);
        TuningManager::IsTuning = false;
        TuningManager::Garage = {};
        // The screen stands 30 m from the car, so a check of x tells whether the car was parked at
        // the rig.
        engine::GameObject* go = engine::Instantiate(engine::Assets::LoadTemplate("tuning_screen"),
                                                     Vec3(30.0f, 0.5f, 0.0f), engine::Quat());
        screen = go->GetComponent<TuningManager>();
        tuned = SpawnCar(Vec3(0.0f, 0.05f, 0.0f));
        Frames(30);  // the car settles and has mounted its wheels
        tuning = tuned->GetComponent<CarTuning>();
    }
    ~TuningScreen() override {
        // A test's callbacks hold references to its local variables, so they must not stay behind
        // for the next test.
        TuningManager::Garage = {};
        TuningManager::IsTuning = false;
        CurrencySO::ResetAll();
        GlobalVolumeManager::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0f / 60.0f);
    }
    // The frame after the opening lets the screen and the parked car catch up before a test looks
    // at them.
    void Open() {
        screen->StartTuning(tuned);
        Frames(1);
    }
    bool ApplyShown() const { return screen->_applyBtnGO->activeSelf(); }
    // The type must be one that the car has, since the group is used without a check.
    Color Group(TuningType type) const {
        return tuning->GetExistantCategoryByType(type)->GetColor();
    }
    // Alpha is left out. The tolerance of 0.001 is a tenth of the smallest step in a tuning
    // string.
    static void ExpectColor(const Color& got, const Color& want, const char* what) {
        EXPECT_NEAR(got.r, want.r, 1e-3f) << what;
        EXPECT_NEAR(got.g, want.g, 1e-3f) << what;
        EXPECT_NEAR(got.b, want.b, 1e-3f) << what;
    }
    // Price and currency come from the shipped template, so the checks hold when the price
    // changes.
    CurrencySO* Money() const { return screen->_repaintPrice.Currency.Get(); }

    TuningManager* screen = nullptr;
    Vexa::CarController* tuned = nullptr;
    CarTuning* tuning = nullptr;
};

TEST_F(TuningScreen, SlidersGiveWholeStepsInTheirRanges) {
    // Steps round down, but a value within about a thousandth below a step counts as that step:
    // 2.9991 gives 3, 2.998 gives 2, -0.0005 gives 0 and -2.5 gives -3.
    const struct {
        float value;
        int step;
    } cases[] = {{-3.0f, -3}, {3.0f - 0.0009f, 3}, {2.998f, 2}, {0.0f, 0},
                 {10.0f, 10}, {-0.0005f, 0},       {-2.5f, -3}};
    for (const auto& c : cases) EXPECT_EQ(TuningManager::SliderStep(c.value), c.step) << c.value;

    EXPECT_EQ(screen->_frontWRollSlider->minValue, -5.0f);
    EXPECT_EQ(screen->_frontWRollSlider->maxValue, 5.0f);
    EXPECT_EQ(screen->_rearWSizeSlider->minValue, 0.0f);
    EXPECT_EQ(screen->_rearWSizeSlider->maxValue, 10.0f);

    // Set before the opening, because the sliders take over the car's steps when the screen opens.
    tuning->RearWheelSetSize(7);
    Open();
    EXPECT_EQ(screen->_rearWSizeSlider->value(), 7.0f) << "the sliders show the car's steps";
    // This goes through the slider and its listener; the calls below go straight to the handlers.
    screen->_frontWRollSlider->SetValue(-3.0f);  // the player's drag
    EXPECT_EQ(tuning->frontWheelRoll, -3);
    screen->FrontWheelSetRoll(3.0f - 0.0009f);
    EXPECT_EQ(tuning->frontWheelRoll, 3);
    screen->RearWheelSetHigh(4.0f);
    EXPECT_EQ(tuning->rearWheelH, 4);
}

TEST_F(TuningScreen, ApplyShowsOnlyWhileTheTuningDiffersFromTheOpening) {
    Open();
    EXPECT_TRUE(TuningManager::IsTuning);
    EXPECT_FALSE(ApplyShown());
    screen->FrontWheelSetHigh(5.0f);
    EXPECT_TRUE(ApplyShown());
    // 10 is the height the car opened with, so nothing differs any more. The button follows a
    // comparison with the opening, not a count of changes.
    screen->FrontWheelSetHigh(10.0f);
    EXPECT_FALSE(ApplyShown()) << "back to the opening steps";

    const Color before = Group(TuningType::Body);
    // The body is the group selected on opening, so a pick with no other click paints it.
    screen->colorPicker->SetColor(Color(0.1f, 0.7f, 0.2f, 1.0f));
    ExpectColor(Group(TuningType::Body), Color(0.1f, 0.7f, 0.2f, 1.0f), "a pick paints the body");
    EXPECT_TRUE(ApplyShown());
    // The colour was the only change, so undoing it must hide the button again.
    screen->OnClick_RevertColor();
    ExpectColor(Group(TuningType::Body), before, "reverted");
    ExpectColor(screen->colorPicker->color(), before, "the picker shows the reverted colour");
    EXPECT_FALSE(ApplyShown());
}

TEST_F(TuningScreen, ThePipetteCopiesAGroupColourOntoTheGroupBeingPainted) {
    tuning->InitializeTuning();
    // The doors get a colour that the body does not have, so that the copy can be seen.
    tuning->GetExistantCategoryByType(TuningType::Door)->SetNewColor(Color(0.0f, 0.2f, 1.0f, 1.0f));
    Open();
    SelectTuningTypeBtn* door = screen->GetButtonByType(TuningType::Door);
    ASSERT_NE(door, nullptr);
    // From here the next click on a group picks its colour instead of selecting it.
    screen->OnClick_ColorPippeteEnable();
    EXPECT_TRUE(screen->SelectColorPipette);
    EXPECT_TRUE(door->_selectHint->activeSelf());
    EXPECT_EQ(door->_colorPreviewBackground->color.b, SelectTuningTypeBtn::kSelected.b);

    door->OnClick_SelectType();  // the player's click on the door group
    ExpectColor(Group(TuningType::Body), Color(0.0f, 0.2f, 1.0f, 1.0f), "body in the door colour");
    EXPECT_EQ(screen->categotyUnderTuning, TuningType::Body) << "the body stays selected";
    EXPECT_FALSE(screen->SelectColorPipette);
    EXPECT_FALSE(door->_selectHint->activeSelf());
    EXPECT_EQ(screen->GetButtonByType(TuningType::Body)->_mainOutline->color.b,
              SelectTuningTypeBtn::kSelected.b);

    // Without the pipette a group the car lacks is skipped.
    engine::LogCapture log;
    // The capture above has to be in place before this call for the message to be seen.
    screen->SelectNewCategory(TuningType::WheelBreaks);
    EXPECT_TRUE(log.Contains("Null category skip"));
    EXPECT_EQ(screen->categotyUnderTuning, TuningType::Body);
    EXPECT_FALSE(screen->GetButtonByType(TuningType::WheelBreaks)->gameObject()->activeSelf())
        << "a group the car lacks has no button";
}

TEST_F(TuningScreen, SaveSlotsStoreAndLoadTuningStrings) {
    Open();
    ASSERT_EQ(screen->saveSlotBtns.size(), 4u);
    // Slots count from 0 but show a number from 1: index 2 shows 3 and is saved under
    // TuningSaveSlot2.
    SaveSlotBtn* slot2 = screen->saveSlotBtns[2].Get();
    EXPECT_EQ(slot2->_numT->text, "3");
    EXPECT_FALSE(slot2->_hasSaveGO->activeSelf());

    screen->FrontWheelSetHigh(3.0f);
    const std::string saved = tuning->TuningToString();
    // Save and Load decide what the next slot click does: after Save it writes the slot, after
    // Load it reads it.
    screen->OnClick_Save();
    EXPECT_TRUE(screen->_saveSlotsContainer->IsShown());
    slot2->OnClick_PickSlot();
    EXPECT_EQ(engine::Prefs::GetString("TuningSaveSlot2"), saved);
    EXPECT_TRUE(slot2->_hasSaveGO->activeSelf());
    // The container may still be fading out, so shown but hiding also counts as closed.
    EXPECT_FALSE(screen->_saveSlotsContainer->IsShown() &&
                 !screen->_saveSlotsContainer->IsHiding());

    // Loading puts the steps back at once, sliders included.
    screen->FrontWheelSetHigh(8.0f);
    screen->OnClick_Load();
    screen->OnClick_SaveSlot(2);
    EXPECT_EQ(tuning->frontWheelH, 3);
    EXPECT_EQ(screen->_frontWHSlider->value(), 3.0f);

    // An empty slot, or one of 5 characters or fewer, changes nothing.
    TuningManager::SetSaveAtSlot(1, "1|2|3");
    for (int slot : {0, 1}) {
        screen->OnClick_Load();
        screen->OnClick_SaveSlot(slot);
        // Colours arrive a frame after a load, so a wrongly accepted string gets time to show.
        Frames(2);
        EXPECT_EQ(tuning->frontWheelH, 3) << "slot " << slot;
    }
}

TEST_F(TuningScreen, ApplyingPaysTheRepaintPriceOrKeepsTheScreenOpen) {
    ASSERT_NE(Money(), nullptr);
    Money()->Init();
    Money()->Balance = 0;
    engine::Rigidbody* rb = tuned->RB();
    // Noted before the opening, which parks the car elsewhere.
    const Vec3 pose = rb->position();
    Open();
    EXPECT_NEAR(rb->position().x, 30.0f, 1e-3f) << "parked at the rig";
    screen->colorPicker->SetColor(Color(1.0f, 1.0f, 0.0f, 1.0f));
    // A refused payment must leave the new colour on the car, because the second click applies the
    // same change.
    screen->OnClick_ApplyColor();
    EXPECT_TRUE(TuningManager::IsTuning) << "too little money: still open with the changes";
    ExpectColor(Group(TuningType::Body), Color(1.0f, 1.0f, 0.0f, 1.0f), "kept");

    // Exactly the price is added, so charging the earlier refused click as well would show in the
    // balance.
    Money()->Add(screen->_repaintPrice.Price);
    screen->OnClick_ApplyColor();
    EXPECT_EQ(Money()->Balance, 0) << "exactly the price";
    EXPECT_FALSE(TuningManager::IsTuning);
    EXPECT_NEAR(Vec3::Distance(rb->position(), pose), 0.0f, 1e-3f) << "the car is given back";
    ExpectColor(Group(TuningType::Body), Color(1.0f, 1.0f, 0.0f, 1.0f), "stays on the car");
    // No garage callbacks are set here, so applying must leave no saved key that begins with
    // Tuning.
    for (const auto& entry : engine::Prefs::Entries())
        EXPECT_NE(entry.key.rfind("Tuning", 0), 0u) << "outside the garage nothing is saved";
    EXPECT_FALSE(screen->tuningCamera->activeSelf());
}

TEST_F(TuningScreen, TheGarageSavesTheAppliedTuningAndWidensTheViewForBigCars) {
    std::string appliedTuning;
    int backToGarage = 0;
    // With this callback the screen takes itself to be in the garage, hands the tuning over when
    // it is applied and reports when it is left.
    TuningManager::Garage.isGarage = [] { return true; };
    TuningManager::Garage.applyTuning = [&](CarTuning& car) {
        appliedTuning = car.TuningToString();
    };
    TuningManager::Garage.toGarage = [&] { ++backToGarage; };
    Money()->Init();
    Money()->Balance = 1000;
    // Set before the opening, where the view is worked out: 2 to the power 0.6 is about 1.52 times
    // the default field of view.
    tuning->CameraOffsetFactor = 2.0f;
    Open();
    EXPECT_NEAR(screen->baseCamera->fieldOfView, screen->camDefaultFOV * std::pow(2.0f, 0.6f),
                1e-3f);
    // No colour changes here, yet applying costs the full repaint price.
    screen->RearWheelSetRoll(2.0f);
    screen->OnClick_ApplyColor();
    // The fifth field is the rear roll of 2, the others are at their defaults. The prefix ends at
    // the dot, so colours are not compared.
    EXPECT_EQ(appliedTuning.rfind("0|10|10|0|2|5|5.", 0), 0u) << appliedTuning;
    EXPECT_EQ(backToGarage, 1);
    EXPECT_EQ(Money()->Balance, 1000 - screen->_repaintPrice.Price);

    // Closing leaves without paying or saving.
    appliedTuning.clear();
    Open();
    screen->OnClick_Close();
    EXPECT_TRUE(appliedTuning.empty());
    EXPECT_EQ(backToGarage, 2);
    EXPECT_EQ(Money()->Balance, 1000 - screen->_repaintPrice.Price);

    // A size class that is not above 0 is read as 1.
    tuning->CameraOffsetFactor = 0.0f;
    Open();
    EXPECT_NEAR(screen->baseCamera->fieldOfView, screen->camDefaultFOV, 1e-3f);
}

TEST_F(TuningScreen, OpeningTwiceOrLeavingTheSceneKeepsTheGameSound) {
    engine::LogCapture log;
    // Without a car the screen refuses to open.
    screen->StartTuning(nullptr);
    EXPECT_FALSE(TuningManager::IsTuning);

    // A scale other than 1 shows whether closing brings back the earlier value or merely sets 1.
    engine::Time::SetTimeScale(0.6f);
    engine::Rigidbody* rb = tuned->RB();
    const Vec3 pose = rb->position();
    Open();
    EXPECT_TRUE(GlobalVolumeManager::PauseMuted);
    // Had the second opening gone through, it would have stored 0.3 as the scale to return to.
    engine::Time::SetTimeScale(0.3f);
    screen->StartTuning(tuned);  // a second opening: refused, the first pose and scale stay
    EXPECT_TRUE(log.Contains("already open"));
    EXPECT_FLOAT_EQ(screen->PauseTimeScale, 0.6f);
    screen->OnClick_Close();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.6f);
    EXPECT_NEAR(Vec3::Distance(rb->position(), pose), 0.0f, 1e-3f);
    EXPECT_FALSE(GlobalVolumeManager::PauseMuted);

    // The screen going away with the scene while open leaves nothing paused or muted.
    Open();
    // Destroy does not act at once; the frame after it removes the screen, which then has to undo
    // its pause and mute.
    engine::Object::Destroy(screen->gameObject());
    Frames(1);
    EXPECT_FALSE(TuningManager::IsTuning);
    EXPECT_FALSE(GlobalVolumeManager::PauseMuted);
    EXPECT_FALSE(TuningManager::Instance);

    // No screen is left, so the button can only log the message.
    engine::GameObject::Create("Button")->AddComponent<TuningBtn>()->OnClick_StartTuning();
    EXPECT_TRUE(log.Contains("TuningManager.Instance is NULL please add prefab to the scene"));
}

TEST_F(TuningScreen, WheelSetButtonsWorkOnWheelGroupsAndKeepTheGroupSelected) {
    Open();
    screen->OnClick_NextVariant();  // the body is selected: nothing
    EXPECT_EQ(tuning->wheelsID, 0);
    EXPECT_FALSE(screen->_varientSwitcherContriner->IsShown());
    // The switcher for wheel sets comes up once a wheel group is selected.
    screen->GetButtonByType(TuningType::WheelRim)->OnClick_SelectType();
    EXPECT_TRUE(screen->_varientSwitcherContriner->IsShown());
    screen->OnClick_NextVariant();
    EXPECT_EQ(tuning->wheelsID, 1);
    EXPECT_TRUE(ApplyShown());
    // The new rims enter their group on this frame; the selection and the button's preview have to
    // follow them.
    Frames(1);
    EXPECT_EQ(screen->categotyUnderTuning, TuningType::WheelRim);
    ExpectColor(screen->GetButtonByType(TuningType::WheelRim)->_colorPreview->color,
                Group(TuningType::WheelRim), "the button shows the new rims");
    // Two steps back from set 1: the first reaches 0 and the second stays there.
    screen->OnClick_PreviusVariant();
    screen->OnClick_PreviusVariant();
    EXPECT_EQ(tuning->wheelsID, 0);
}

// End to end: the shipped timeline clicks through the screen in the test drive.
TEST(TuningScreenEndToEnd, AClickTimelineRepaintsTheCarChangesItsWheelsAndPays) {
    const auto dir = flowtest::FreshTempFolder("tuning-e2e");
    // The balance is written into the folder that the run will use, then saved and closed before
    // the run starts, so the game finds 1000 on its own.
    engine::Prefs::Open(dir / "data");
    engine::Prefs::SetInt("CurrencyMoney", 1000);
    engine::Prefs::Save();
    engine::Prefs::Close();

    const auto run = flowtest::RunHeadlessIn(
        dir,
        "--scene testdrive --seconds 8 --input " +
            (std::filesystem::path(CARSANDBOX_CONTENT_DIR) / "timelines" / "tuning_testdrive.json")
                .string());
    // The checks below read the report, so a failed run stops here and prints its output.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("skipped"), std::string::npos) << run.output;
    const auto& t = run.report["tuning"];
    SCOPED_TRACE(t.dump());
    EXPECT_EQ(t["open"], false);
    const auto& car = t["car"];
    EXPECT_EQ(car["wheels_id"], 2);
    EXPECT_EQ(car["wheel_model"], "wheel_offroad");
    // The colour lists are in the order red, green, blue, so index 2 is the blue that the tuning
    // string holds as 80.
    EXPECT_NEAR(car["colors"]["Body"][2].get<double>(), 0.8, 1e-3) << "blue body";
    EXPECT_NEAR(car["colors"]["WheelRim"][1].get<double>(), 0.75, 1e-3) << "yellow rims";
    EXPECT_NEAR(car["colors"]["Door"][0].get<double>(), 0.72, 1e-3) << "doors untouched";
    const std::string tuning = car["tuning"];
    // Set 2 and front height 5 were changed by the clicks; the other wheel fields keep their
    // defaults.
    EXPECT_EQ(tuning.rfind("2|5|10|0|0|5|5.0/10/25/80/100|", 0), 0u) << tuning;
    // The saved slot equals the final tuning, so the clicks saved it after the last change.
    EXPECT_EQ(t["slots"]["2"], tuning);
    EXPECT_EQ(run.report["currency"]["Money"], 1000 - t["repaint_price"].get<int>());
    // A run that fails the exit check above never gets here, so its folder stays for a look.
    std::filesystem::remove_all(dir);
}

}  // namespace
