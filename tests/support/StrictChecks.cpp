// Compiled into every test binary that links the engine: checks that only warn in a game run
// fail the running test here.
#include <gtest/gtest.h>

#include "engine/core/RunReport.h"

namespace {

const bool kStrictRunReport = [] {
    engine::RunReport::SetStrict([](std::string_view message) { ADD_FAILURE() << message; });
    return true;
}();

}  // namespace
