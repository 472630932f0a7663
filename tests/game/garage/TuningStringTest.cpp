// The tuning string on its own: the written form, single-precision colour scaling, and a
// read that stops at the first bad field without throwing and clamps what it keeps.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/garage/TuningString.h"

namespace {

using TuningString::Parse;

TEST(TuningString, WritesTheWorkedExampleAndReadsItBack) {
    const std::string text = TuningString::Format(
        {2, 10, 8, -2, 0, 5, 6}, {TuningString::EntryText(0, {1.0f, 0.5f, 0.25f, 1.0f}),
                                  TuningString::EntryText(1, {0.0f, 0.0f, 0.0f, 1.0f})});
    EXPECT_EQ(text, "2|10|8|-2|0|5|6.0/100/50/25/100|1/0/0/0/100");

    const TuningString::Parsed p = Parse(text);
    EXPECT_TRUE(p.complete) << p.fault;
    EXPECT_EQ(p.wheels, (std::array<int, 7>{2, 10, 8, -2, 0, 5, 6}));
    ASSERT_EQ(p.colors.size(), 2u);
    EXPECT_EQ(p.colors[0].type, 0);
    EXPECT_FLOAT_EQ(p.colors[0].color.g, 0.5f);
    EXPECT_EQ(p.colors[1].type, 1);
    EXPECT_FLOAT_EQ(p.colors[1].color.a, 1.0f);

    // No groups: the text ends with the full stop and reads back with no colours.
    EXPECT_EQ(TuningString::Format({0, 10, 10, 0, 0, 5, 5}, {}), "0|10|10|0|0|5|5.");
    const TuningString::Parsed bare = Parse("0|10|10|0|0|5|5.");
    EXPECT_TRUE(bare.complete);
    EXPECT_TRUE(bare.colors.empty());
}

TEST(TuningString, EveryColourStepSurvivesARoundTripExcept53And59) {
    EXPECT_EQ(TuningString::ScaleComponent(0.999f), 99);
    for (int step = 0; step <= 100; ++step) {
        const float read = static_cast<float>(step) / 100.0f;
        const int written = TuningString::ScaleComponent(read);
        const int expected = step == 53 ? 52 : step == 59 ? 58 : step;
        EXPECT_EQ(written, expected) << "step " << step;
    }
    // Colours the writer cannot express stay defined instead of overflowing.
    EXPECT_EQ(TuningString::ScaleComponent(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(TuningString::ScaleComponent(1e30f), std::numeric_limits<int>::max());
    EXPECT_EQ(TuningString::ScaleComponent(-1e30f), std::numeric_limits<int>::min());
}

TEST(TuningString, ABadFieldStopsTheReadAndKeepsWhatCameBefore) {
    const struct {
        const char* text;
        int wheelFields;
        size_t colors;
        bool hasColorGroup;
    } cases[] = {
        {"", 0, 0, false},
        {"2|10", 2, 0, false},                             // fewer than 7 wheel fields
        {"2|10|8|x|0|5|6.0/1/2/3/4", 3, 0, false},         // unparsable
        {"2|10|8|2147483648|0|5|6.", 3, 0, false},         // overflows 32 bits
        {"2|10|8|1|0|5|6", 7, 0, false},                   // no "."
        {"2|10|8|1|0|5|6.0/1/2/3/4|1/1/2/3", 7, 1, true},  // entry with 4 fields
        {"2|10|8|1|0|5|6.0/1/2/3/4|1/1/2/+-3/4|2/0/0/0/0", 7, 1, true},
        {"2|10|8|1|0|5|6.0/1/2/3/99999999999", 7, 0, true},
        {"2|10|8|1|0|5|6|7|8.0/1/2/3/4/5", 7, 1, true},  // extra fields ignored
    };
    for (const auto& c : cases) {
        const TuningString::Parsed p = Parse(c.text);
        EXPECT_EQ(p.wheelFieldsRead, c.wheelFields) << c.text;
        EXPECT_EQ(p.colors.size(), c.colors) << c.text;
        EXPECT_EQ(p.hasColorGroup, c.hasColorGroup) << c.text;
        const bool whole = std::string(c.text) == "2|10|8|1|0|5|6|7|8.0/1/2/3/4/5";
        EXPECT_EQ(p.complete, whole) << c.text;
        EXPECT_EQ(p.fault.empty(), whole) << c.text;
    }
    // What was read before the fault is kept.
    const TuningString::Parsed partial = Parse("2|10|8|x");
    EXPECT_EQ(partial.wheels[0], 2);
    EXPECT_EQ(partial.wheels[2], 8);
}

TEST(TuningString, StepsAreClampedToTheSliderRanges) {
    const TuningString::Parsed p = Parse("-4|20|-3|9|-9|11|-1.-7/1/1/1/1");
    EXPECT_TRUE(p.complete);
    EXPECT_EQ(p.wheels, (std::array<int, 7>{0, 10, 0, 5, -5, 10, 0}));
    ASSERT_EQ(p.colors.size(), 1u);
    EXPECT_EQ(p.colors[0].type, -7) << "an unknown group is the car's to skip";

    int v = 0;
    EXPECT_TRUE(TuningString::ParseInt("+12", v));
    EXPECT_EQ(v, 12);
    for (const char* bad :
         {"", "-", "+", "1 ", " 1", "1.5", "0x1", "--1", "+-1", "2147483648", "-2147483649"})
        EXPECT_FALSE(TuningString::ParseInt(bad, v)) << '"' << bad << '"';
    EXPECT_TRUE(TuningString::ParseInt("-2147483648", v));
    EXPECT_EQ(v, -2147483647 - 1);
}

}  // namespace
