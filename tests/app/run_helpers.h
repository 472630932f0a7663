#pragma once
// Runs the real carsandbox executable and collects what it printed and wrote.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace apptest {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

RunResult RunGame(const std::string& args);
std::filesystem::path FreshDir(const std::string& name);
nlohmann::json ReadJson(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

}  // namespace apptest
