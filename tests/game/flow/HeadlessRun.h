#pragma once
// Runs the real carsandbox executable headless and reads back its report.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace flowtest {

struct Run {
    int exitCode = -1;
    std::string output;
    nlohmann::json report;
};

// The executable: $CARSANDBOX_EXE, else app/carsandbox under the working folder (tests run
// in the build folder).
std::filesystem::path GameExecutable();
// `--headless --report ... --data-dir ...` are added; `args` gives the rest.
Run RunHeadless(const std::string& args, const std::string& label);
// The same in a folder the caller owns: its data folder and report are kept between runs, so
// a second run finds what the first one stored.
Run RunHeadlessIn(const std::filesystem::path& dir, const std::string& args);
// A fresh temporary folder of its own (removed by the caller).
std::filesystem::path FreshTempFolder(const std::string& label);
// Files next to this test (tests/game/flow/data).
std::filesystem::path DataFile(const std::string& name);

}  // namespace flowtest
