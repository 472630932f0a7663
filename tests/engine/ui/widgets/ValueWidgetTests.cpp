/*
 * Tests the widgets that hold a value: slider, toggle, switch and colour picker. Each fixture
 * builds one widget on the canvas and subscribes to its change event, recording what is raised.
 * The tests then change the value from code or with the pointer and compare three things: the
 * stored value, the recorded events and, where there is one, the visible part that follows the
 * value. Setters that do not notify must still update the value and the look.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/widgets/ColorPicker.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleSwitch.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui_test {
namespace {

class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* go = MakeElement("Volume", canvas, {100, 100, 400, 40});
        go->AddComponent<Image>();
        slider = go->AddComponent<Slider>();
        slider->minValue = 0.0f;
        slider->maxValue = 10.0f;
        GameObject* fill = MakeElement("Fill", slider, {0, 0, 0, 0});
        slider->fillRect = fill->GetComponent<RectTransform>();
        // Keeps the raised values in order, so tests can check how many events came and what they
        // carried.
        slider->onValueChanged.Add([this](float v) { raised.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> raised;
};

TEST_F(SliderTest, SetWithoutNotifyRaisesNothing) {
    slider->SetValueWithoutNotify(4.0f);
    EXPECT_EQ(slider->value(), 4.0f);
    EXPECT_TRUE(raised.empty());
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.4f);  // the look follows anyway
    slider->SetValue(6.0f);
    slider->SetValue(6.0f);  // unchanged: nothing raised
    EXPECT_EQ(raised, std::vector<float>{6.0f});
}

TEST_F(SliderTest, ClampsAndRoundsToWholeNumbers) {
    slider->SetValue(25.0f);
    EXPECT_EQ(slider->value(), 10.0f);
    slider->SetValue(-3.0f);
    EXPECT_EQ(slider->value(), 0.0f);
    slider->wholeNumbers = true;
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->value(), 4.0f);
    // The fraction follows the rounded value: 4 of 10, not 3.6 of 10.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
}

TEST_F(SliderTest, PressAndDragFollowThePointer) {
    Press({200, 120});  // a quarter of the way along
    // The slider spans x 100 to 500, so 200 is (200 - 100) / 400 = 0.25 of the range 0 to 10.
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    MoveTo({400, 120});
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
    MoveTo({900, 120});  // past the end
    EXPECT_EQ(slider->value(), 10.0f);
    Release({900, 120});
    // The press and the two moves raise one event apiece; releasing at the same spot adds none.
    EXPECT_EQ(raised.size(), 3u);
    slider->interactable = false;
    Click({200, 120});
    EXPECT_EQ(slider->value(), 10.0f);
}

class ToggleTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* go = MakeElement("Sound", canvas, {100, 100, 50, 50});
        go->AddComponent<Image>();
        toggle = go->AddComponent<Toggle>();
        check = MakeElement("Check", toggle, {0, 0, 50, 50})->AddComponent<Image>();
        // The mark covers the whole toggle, so it is taken out of hit testing and clicks land on
        // the toggle's own image.
        check->raycastTarget = false;
        toggle->graphic = check;
        toggle->onValueChanged.Add([this](bool on) { raised.push_back(on); });
    }
    Toggle* toggle = nullptr;
    Image* check = nullptr;
    std::vector<bool> raised;
};

TEST_F(ToggleTest, ClickFlipsAndNotifies) {
    Frame();
    EXPECT_FALSE(check->enabled());
    Click({125, 125});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    Click({125, 125});
    EXPECT_FALSE(toggle->isOn());
    // The outer parentheses stop the preprocessor from splitting the braced list at its comma into
    // an extra macro argument.
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, SetWithoutNotifyIsSilent) {
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    // The mark follows the silent change at once, with no frame run in between.
    EXPECT_TRUE(check->enabled());
    EXPECT_TRUE(raised.empty());
    toggle->SetIsOn(true);  // no change
    EXPECT_TRUE(raised.empty());
    toggle->SetIsOn(false);
    EXPECT_EQ(raised, std::vector<bool>{false});
}

class ToggleSwitchTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* go = MakeElement("Switch", canvas, {100, 100, 80, 40});
        Image* bg = go->AddComponent<Image>();
        sw = go->AddComponent<ToggleSwitch>();
        sw->background = bg;
        sw->knob = MakeElement("Knob", sw, {0, 0, 36, 36})->GetComponent<RectTransform>();
        sw->switchDuration = 0.2f;
        sw->onValueChanged.Add([this](bool) { ++raised; });
        Frame();
    }
    ToggleSwitch* sw = nullptr;
    int raised = 0;
};

TEST_F(ToggleSwitchTest, SetsWithOrWithoutAnimationAndNotification) {
    struct Case {
        bool animate, notify;
    };
    // The switch starts off and every case flips it, so the targets go on, off, on, off.
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "animate " << c.animate << " notify " << c.notify);
        const bool target = !sw->isOn();
        const int before = raised;
        sw->SetIsOn(target, c.animate, c.notify);
        EXPECT_EQ(sw->isOn(), target);
        // The counter keeps growing across the cases, so only its change within this one is
        // compared.
        EXPECT_EQ(raised - before, c.notify ? 1 : 0);
        const Vec2 end = target ? sw->knobOnPosition : sw->knobOffPosition;
        if (c.animate) {
            EXPECT_TRUE(sw->isSliding());
            Frame(3);  // 0.05 s of 0.2 s
            EXPECT_TRUE(sw->isSliding());
            EXPECT_NE(sw->knob->anchoredPosition, end);
            // Together with the three above this makes 15 frames, or 0.25 s, which is past the 0.2
            // s slide.
            Frame(12);
        }
        // Without animation no frame has run since the call, so the knob and colour must already
        // be final when SetIsOn returns.
        EXPECT_FALSE(sw->isSliding());
        EXPECT_EQ(sw->knob->anchoredPosition, end);
        EXPECT_EQ(sw->background->color, target ? sw->onColor : sw->offColor);
    }
}

TEST_F(ToggleSwitchTest, ClickSlidesAndNotifies) {
    Click({140, 120});
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(sw->isSliding());
    // A click animates by itself, so the slide needs its full 0.2 s before the knob is at rest.
    Frame(15);
    EXPECT_EQ(sw->knob->anchoredPosition, sw->knobOnPosition);
}

class ColorPickerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* go = MakeElement("Paint", canvas, {100, 100, 400, 300});
        picker = go->AddComponent<ColorPicker>();
        // The picker is 400 wide from x 100, so a quarter gives the bar 100 units. Fixing both
        // numbers here lets the pointer test aim at exact points.
        picker->hueBarFraction = 0.25f;  // bar: x 400..500
        picker->gap = 0.0f;              // square: x 100..400
        picker->onColorChanged.Add([this](Color c) { raised.push_back(c); });
    }
    ColorPicker* picker = nullptr;
    std::vector<Color> raised;
};

TEST_F(ColorPickerTest, GetSetAndNotify) {
    picker->SetColorWithoutNotify(Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(picker->color(), Color::Blue());
    EXPECT_TRUE(raised.empty());
    picker->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(picker->color(), Color(1.0f, 0.5f, 0.0f, 1.0f));
    ASSERT_EQ(raised.size(), 1u);
    // Grey keeps the hue, so dragging saturation back up returns to orange.
    const float hue = picker->hue();
    picker->SetColor(Color::Gray());
    EXPECT_EQ(picker->color(), Color::Gray());
    // Equal channels define no hue, so one computed afresh from grey would lose the orange, whose
    // hue is about 0.083 on the scale from 0 to 1.
    EXPECT_FLOAT_EQ(picker->hue(), hue);
}

TEST_F(ColorPickerTest, PointerPicksFromSquareAndBar) {
    picker->SetColorWithoutNotify(Color::Red());
    Frame();
    // With no gap the square and the bar meet at x 400, so the press stays just inside the corner
    // to hit the square.
    Press({400 - 1e-3f, 400 - 1e-3f});  // top-right of the square: full saturation and value
    EXPECT_EQ(picker->color(), Color::Red());
    MoveTo({100, 250});  // left edge, half height: grey at half value
    Release({100, 250});
    // The point lies at (100 - 100) / 300 = 0 across and (250 - 100) / 300 = 0.5 up.
    EXPECT_NEAR(picker->saturation(), 0.0f, 1e-4f);
    EXPECT_NEAR(picker->value(), 0.5f, 1e-4f);
    // Hue bar a third of the way up: green.
    picker->SetColorWithoutNotify(Color::Red());
    Click({450, 200});
    // The click is (200 - 100) / 300 of the way up the bar. Going back to red beforehand restored
    // full saturation and value; with the grey still set, a new hue could not give pure green.
    EXPECT_NEAR(picker->hue(), 1.0f / 3.0f, 1e-4f);
    EXPECT_EQ(picker->color(), Color::Green());
    // Both resets to red were silent, so the recorded events come from the pointer.
    EXPECT_FALSE(raised.empty());
}

}  // namespace
}  // namespace engine::ui_test
