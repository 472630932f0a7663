// The shipped input map must hold every name the driver input reads, parse cleanly, and give
// the keyboard the usual driving keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputMap.h"
#include "game/vehicle/CarControllerInput.h"

namespace {

// Tells whether one binding of the named axis uses exactly this pair of keys. The order counts: A
// as negative and D as positive does not match D and A. An axis may have several bindings, so the
// search goes on after a mismatch, and an unknown name gives false.
bool BindsKeys(const engine::InputMap& map, const char* name, engine::KeyCode negative,
               engine::KeyCode positive) {
    const auto* bindings = map.Find(name);
    if (!bindings) return false;
    for (const auto& b : *bindings)
        if (b.source == engine::InputBinding::Source::Keys && b.negative == negative &&
            b.positive == positive)
            return true;
    return false;
}

TEST(ShippedInputMap, ParsesWithoutComplaintsAndNamesEverythingTheDriverReads) {
    // Capturing starts before the load, so complaints made during parsing are counted.
    engine::LogCapture log;
    engine::InputMap map;
    std::string error;
    // The name checks below need a loaded map, so a failed load ends the test and prints the
    // reason.
    ASSERT_TRUE(engine::InputMap::LoadFile(engine::InputMap::DefaultPath(), map, error)) << error;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    // Declared before the component, so it is destroyed after it.
    engine::Runtime rt;
    // A component that is attached to no object and used only for its default names. The loop
    // looks these up instead of a copied list, so changing a default in the input without adding
    // the name to the map fails here and prints that name.
    const Vexa::CarControllerInput defaults;
    for (const std::string* name : {&defaults.HorizontalAxis,
                                    &defaults.VerticalAxis,
                                    &defaults.SteerAxis,
                                    &defaults.AccelerationAxis,
                                    &defaults.BrakeReverseAxis,
                                    &defaults.PitchAxis,
                                    &defaults.NextGearButton,
                                    &defaults.PrevGearButton,
                                    &defaults.SwitchLightsButton,
                                    &defaults.SwitchLeftTurnLightsButton,
                                    &defaults.SwitchRightTurnLightsButton,
                                    &defaults.SwitchAlarmButton,
                                    &defaults.ConnectTrailerButton,
                                    &defaults.ResetCarButton,
                                    &defaults.RestoreCarButton,
                                    &defaults.ChangeViewButton,
                                    &defaults.HandBrakeButton,
                                    &defaults.BoostButton,
                                    &defaults.EnterExitButton,
                                    &defaults.DpadX,
                                    &defaults.DpadY,
                                    &defaults.MouseX,
                                    &defaults.MouseY})
        EXPECT_NE(map.Find(*name), nullptr) << *name;

    using K = engine::KeyCode;
    // The two key pairs are separate bindings of the same axis, so letters and arrows both have to
    // be present. A and the left arrow are on the negative side, as S and the down arrow are for
    // Vertical.
    EXPECT_TRUE(BindsKeys(map, "Horizontal", K::A, K::D));
    EXPECT_TRUE(BindsKeys(map, "Horizontal", K::LeftArrow, K::RightArrow));
    EXPECT_TRUE(BindsKeys(map, "Vertical", K::S, K::W));
    EXPECT_TRUE(BindsKeys(map, "Vertical", K::DownArrow, K::UpArrow));
}

// Steering, throttle and brake each need their own physical axis here, unlike the keyboard, where
// throttle and brake share Vertical.
TEST(ShippedInputMap, ControllerDrivesWithStickAndTriggers) {
    engine::InputMap map = engine::InputMap::LoadOrDefaults(engine::InputMap::DefaultPath());
    // One matching binding is enough; the name may have others beside it.
    auto axisOf = [&](const char* name, engine::ControllerAxis axis) {
        for (const auto& b : *map.Find(name))
            if (b.source == engine::InputBinding::Source::ControllerAxis && b.axis == axis)
                return true;
        return false;
    };
    EXPECT_TRUE(axisOf("Steer", engine::ControllerAxis::LeftX));
    EXPECT_TRUE(axisOf("Acceleration", engine::ControllerAxis::RightTrigger));
    EXPECT_TRUE(axisOf("BrakeReverse", engine::ControllerAxis::LeftTrigger));
}

}  // namespace
