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
    std::filesystem::remove(report);
    const std::string command = GameExecutable().string() + " --headless " + args + " --data-dir " +
                                (dir / "data").string() + " --report " + report.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(report);
    if (in) run.report = nlohmann::json::parse(in, nullptr, false);
    return run;
}

Run RunHeadless(const std::string& args, const std::string& label) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("carsandbox_" + label);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return RunHeadlessIn(dir, args);
}

std::filesystem::path FreshTempFolder(const std::string& label) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("carsandbox_" + label + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace flowtest
