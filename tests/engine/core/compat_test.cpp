// Parsing a float the way std::from_chars does, without the locale: the web build's standard
// library has no float from_chars, so the engine parses through engine::compat::ParseFloat.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Compat.h"

namespace {

struct FloatCase {
    std::string_view text;
    bool ok;
    float value;
};

TEST(CompatParseFloat, ReadsWholeFiniteDecimalNumbersOnly) {
    const FloatCase cases[] = {
        {"1.5", true, 1.5f}, {"-2.5e-3", true, -0.0025f},
        {"40", true, 40.0f}, {"0", true, 0.0f},
        {".5", true, 0.5f},  {"", false, 0},
        {" 1", false, 0},    {"1 ", false, 0},
        {"+1", false, 0},    {"1.5x", false, 0},
        {"12%", false, 0},   {"1,5", false, 0},
        {"inf", false, 0},   {"nan", false, 0},
        {"1e40", false, 0},  {"0x10", false, 0},
        {"-", false, 0},     {"--1", false, 0},
    };
    for (const FloatCase& c : cases) {
        float out = 7.0f;
        EXPECT_EQ(engine::compat::ParseFloat(c.text, out), c.ok) << "'" << c.text << "'";
        EXPECT_FLOAT_EQ(out, c.ok ? c.value : 7.0f) << "'" << c.text << "' changed the output";
    }
}

}  // namespace
