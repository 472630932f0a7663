// Opens arbitrary bytes as the stored-settings file, reads and writes through it, and saves.
// A damaged file must be set aside and the store start empty, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace fs = std::filesystem;

namespace {

const fs::path& WorkDir() {
    static const fs::path dir = [] {
        engine::Log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "prefs_fuzz_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path dir = WorkDir() / "store";
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "prefs.sqlite3", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Prefs::Open(dir);
    engine::Prefs::GetInt("Currency");
    engine::Prefs::GetFloat("Sensetivity");
    engine::Prefs::GetString("Language");
    engine::Prefs::SetInt("fuzz", 1);
    engine::Prefs::SetString("Tuning", "x");
    engine::Prefs::Save();
    engine::Prefs::Close();
    return 0;
}
