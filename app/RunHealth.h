#pragma once
// Health lines of a long headless run (--health FILE): every minute of game time one JSON line
// with the process's memory and a count of bodies and transforms that are no longer finite.
// scripts/soak reads them.
#include <fstream>
#include <string>

namespace engine {
class Runtime;
}

namespace carsandbox {

class RunHealth {
public:
    // Nothing is written when `file` is empty.
    explicit RunHealth(const std::string& file);
    bool ok() const { return path_.empty() || static_cast<bool>(out_); }
    // Call once per frame; writes a line when a minute of game time has passed.
    void Frame(const engine::Runtime& runtime, double gameTime);
    // The line at the end of the run, whatever the time.
    void Finish(const engine::Runtime& runtime, double gameTime);

private:
    void Write(const engine::Runtime& runtime, double gameTime);

    std::string path_;
    std::ofstream out_;
    double next_ = 60.0;
};

}  // namespace carsandbox
