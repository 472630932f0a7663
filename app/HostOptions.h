#pragma once
// Command line of the carsandbox executable.
#include <optional>
#include <string>

namespace carsandbox {

enum class HostMode { Window, Headless, Offscreen };

struct HostOptions {
    HostMode mode = HostMode::Window;
    std::string scene;              // name or build index; empty = build index 0
    std::optional<double> seconds;  // run length in game time (headless)
    std::optional<long> frames;     // run length in frames (headless)
    double dt = 1.0 / 60.0;         // fixed frame time of headless runs
    std::string inputFile;
    std::string reportFile;
    std::string healthFile;  // headless: a JSON line of memory and finiteness each game minute
    std::string dataDir;
    std::string contentDir;
    std::string screenshotFile;
    double screenshotAt = 1.0;
    std::string audioCapture;
    std::string platform = "desktop";
    std::string language;
    unsigned seed = 1;
    int width = 1280;
    int height = 720;
    bool help = false;
    bool autopilot = false;  // the level's race AI drives the player's car
    std::string ads;         // ad network: house, fill, nofill, slow; empty = the host's default
};

// Parses argv; on a bad command line returns false and sets `error` to one clear line.
bool ParseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error);
const char* HostUsage();

}  // namespace carsandbox
