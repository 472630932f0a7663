/*
 * Runs the game through a shell pipe and gives tests its output, exit code and files.
 */
#include "run_helpers.h"

#include "tests/support/GameCommand.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace apptest {

RunResult RunGame(const std::string& args) {
    RunResult r;
    const std::string cmd = testsupport::GameCommand(CARSANDBOX_EXE, args);
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    // The output was read to its end first, so the child cannot hang on a full pipe while pclose
    // waits.
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::filesystem::path FreshDir(const std::string& name) {
    // The process id keeps test processes running at the same time apart.
    auto dir = std::filesystem::temp_directory_path() /
               ("carsandbox-apptest-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions off, a missing or malformed file yields a discarded value, for which
    // is_object() is false.
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

}  // namespace apptest
