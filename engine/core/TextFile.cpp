/*
 * Copies the file through a string stream in binary mode, so bytes stay untranslated; `out`
 * changes only on success.
 */
#include "engine/core/TextFile.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ReadTextFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return false;
    out = std::move(text).str();
    return true;
}

}  // namespace engine
