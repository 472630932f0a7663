#pragma once
// The shell command that runs the game executable with `args` for a test, output and errors
// together.
#include <string>

namespace testsupport {

// Under the sanitizers a run that drives the GL driver (a window or offscreen) is not
// leak-checked: the software rasteriser's generated code leaves stacks the leak checker can
// neither walk nor suppress. Memory errors and undefined behaviour are still caught.
std::string GameCommand(const std::string& executable, const std::string& args);

}  // namespace testsupport
