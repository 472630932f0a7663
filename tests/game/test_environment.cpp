// The game's tests never touch the stored settings of whoever runs them: the default data
// folder points into a fresh temporary folder for the whole test program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class ScratchDataFolder : public ::testing::Environment {
public:
    ScratchDataFolder()
        : dir_(std::filesystem::temp_directory_path() /
               ("carsandbox-game-tests-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::filesystem::path dir_;
};

// Registered before main runs, so it is in place before any test's fixture.
[[maybe_unused]] ::testing::Environment* const kScratch =
    ::testing::AddGlobalTestEnvironment(new ScratchDataFolder);

}  // namespace
