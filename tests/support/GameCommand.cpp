/*
 * Builds one shell string: stderr joins stdout, and runs without --headless get an environment
 * prefix that keeps existing sanitizer options.
 */
#include "tests/support/GameCommand.h"

namespace testsupport {

std::string GameCommand(const std::string& executable, const std::string& args) {
    std::string command = executable + " " + args + " 2>&1";
    if (args.find("--headless") == std::string::npos)
        command = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" " + command;
    return command;
}

}  // namespace testsupport
