/*
 * Turns a set of arguments into a shell command for the game, waits for it to end, and gathers the
 * exit code, the printed text and the parsed JSON report into one Run. RunHeadless wraps this with
 * a folder made for the one run and deleted afterwards, while RunHeadlessIn works in the folder it
 * is given. Nothing here throws on a failed start or a bad report: the Run keeps its starting exit
 * code of -1 or an unusable report, and the test has to look at both.
 */
#include "tests/game/flow/HeadlessRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

namespace flowtest {

std::filesystem::path GameExecutable() {
    if (const char* env = std::getenv("CARSANDBOX_EXE")) return env;
    return std::filesystem::current_path() / "app" / "carsandbox";
}

std::filesystem::path DataFile(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "data" / name;
}

Run RunHeadlessIn(const std::filesystem::path& dir, const std::string& args) {
    Run run;
    const auto report = dir / "report.json";
    // In a kept folder the report of an earlier run would otherwise pass for this one's if the
    // game ended before writing its own.
    std::filesystem::remove(report);
    const std::string command = GameExecutable().string() + " --headless " + args + " --data-dir " +
                                (dir / "data").string() + " --report " + report.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    // The pipe is read until fread returns 0, so the game can't block on a full pipe while pclose
    // waits for it.
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A game ended by a signal has no exit status of its own and reads as -1, the same as one that
    // was not started.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(report);
    // With exceptions off, malformed JSON gives a discarded value for which is_object() is false;
    // a missing file leaves the report null.
    if (in) run.report = nlohmann::json::parse(in, nullptr, false);
    return run;
}

std::filesystem::path FreshTempFolder(const std::string& label) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("carsandbox_" + label + "_XXXXXX")).string();
    // mkdtemp replaces the X's in place, so from here on pattern holds the name of the folder that
    // was made.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Each run in a folder of its own: test runs on a shared machine must not meet in one.
Run RunHeadless(const std::string& args, const std::string& label) {
    const auto dir = FreshTempFolder(label);
    if (dir.empty()) {
        ADD_FAILURE() << "cannot make a temporary folder for " << label;
        return {};
    }
    Run run = RunHeadlessIn(dir, args);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return run;
}

}  // namespace flowtest
