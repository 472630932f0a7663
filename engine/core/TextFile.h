#pragma once
// Whole-file reads for data files (scenes, assets, input maps, timelines).
#include <filesystem>
#include <string>

namespace engine {

// The file's bytes; false when it cannot be opened or read.
bool ReadTextFile(const std::filesystem::path& path, std::string& out);

}  // namespace engine
