#include "engine/core/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/detail/prefs_Database.h"

namespace engine {
namespace fs = std::filesystem;
using detail::PrefsDatabase;
using detail::PrefsValue;

namespace {

constexpr const char* kFileName = "prefs.sqlite3";

struct Store {
    std::mutex mutex;
    bool opened = false;  // Open ran (explicitly or lazily) and Close has not
    fs::path file;
    std::unique_ptr<PrefsDatabase> db;  // null while the file could not be opened
    detail::PrefsMap values;
    detail::PrefsKeySet dirty;  // keys set or deleted since the last successful save
    bool clearAll = false;      // DeleteAll since the last successful save
    // Saves have failed since the last good one. The first failure of a streak is an error;
    // the game saves often (focus loss, pause, the save queue), so later ones are warnings.
    bool failing = false;
    // A save wrote the file and the saved hook has not heard of it yet.
    bool savedUnannounced = false;
    std::atomic<Prefs::SavedHook> savedHook{nullptr};
};

Store& S() {
    static Store store;
    return store;
}

bool SameValue(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof(float)) == 0;  // the same bits: -0 differs from +0
    }
    return a == b;
}

bool DirtyLocked(const Store& s) {
    return s.clearAll || !s.dirty.empty();
}

// Connects to s.file. On the first connect the file's rows become the store's contents; on a
// later retry (the first attempt failed) memory is authoritative and the file only fills in
// keys this session has not touched.
bool ConnectLocked(Store& s, bool firstConnect) {
    // A retry runs from a failing save, which reports the failure itself: its details are
    // warnings, so a player whose disk is full is told once, not at every save.
    const LogLevel problem = firstConnect ? LogLevel::Error : LogLevel::Warning;
    std::error_code ec;
    fs::create_directories(s.file.parent_path(), ec);
    if (ec) {
        Log::Write(problem, fmt::format("Prefs: cannot create the data folder '{}': {}",
                                        s.file.parent_path().string(), ec.message()));
        return false;
    }
    std::string why;
    auto status = PrefsDatabase::Open(s.file, s.db, why);
    bool setAside = false;
    if (status == PrefsDatabase::OpenStatus::Damaged) {
        std::string moveWhy;
        const fs::path aside = detail::SetAsideDamagedFile(s.file, moveWhy);
        if (aside.empty()) {
            Log::Write(
                problem,
                fmt::format(
                    "Prefs: '{}' is damaged ({}) and could not be moved aside ({}); it is left "
                    "untouched and settings will not be saved",
                    s.file.string(), why, moveWhy));
            return false;
        }
        Log::Warning("Prefs: '{}' is damaged ({}); moved it to '{}' and starting from defaults",
                     s.file.string(), why, aside.string());
        setAside = true;
        status = PrefsDatabase::Open(s.file, s.db, why);
    }
    if (status != PrefsDatabase::OpenStatus::Ok) {
        Log::Write(problem, fmt::format("Prefs: cannot open '{}': {}", s.file.string(), why));
        s.db.reset();
        return false;
    }
    if (setAside) {
        // The new file is empty: everything in memory has to be written to it.
        for (const auto& entry : s.values) s.dirty.insert(entry.first);
        return true;
    }

    detail::PrefsMap loaded;
    std::string skipped;
    if (!s.db->LoadAll(loaded, skipped, why)) {
        Log::Write(problem,
                   fmt::format("Prefs: reading '{}' failed: {}; continuing with what was read",
                               s.file.string(), why));
    }
    if (!skipped.empty()) {
        Log::Warning("Prefs: '{}' has rows whose value does not match their type; ignored: {}",
                     s.file.string(), skipped);
    }
    if (firstConnect) {
        s.values = std::move(loaded);
    } else if (!s.clearAll) {
        for (auto& [key, value] : loaded) {
            if (!s.dirty.contains(key)) s.values.emplace(key, std::move(value));
        }
    }
    return true;
}

void OpenLocked(Store& s, const fs::path& dataDir) {
    // Set even if connecting fails. Later reads then work from memory instead of retrying the file
    // each time; only a save reconnects.
    s.opened = true;
    s.file = dataDir / kFileName;
    s.values.clear();
    s.dirty.clear();
    s.clearAll = false;
    ConnectLocked(s, /*firstConnect=*/true);
}

void EnsureOpenLocked(Store& s) {
    if (!s.opened) OpenLocked(s, Prefs::DefaultDataDir());
}

// Logs a failed save: an error the first time, a warning while the failure goes on.
void ReportSaveFailure(Store& s, const std::string& message) {
    if (s.failing) {
        Log::Warning("{} (still failing)", message);
        return;
    }
    s.failing = true;
    Log::Error("{}; settings will not be saved until this is fixed", message);
}

bool SaveLocked(Store& s) {
    if (!DirtyLocked(s)) return true;
    const std::size_t pending = s.dirty.size() + (s.clearAll ? 1 : 0);
    if (!s.db && !ConnectLocked(s, /*firstConnect=*/false)) {
        ReportSaveFailure(
            s,
            fmt::format("Prefs: {} unsaved change(s) kept in memory for the next save", pending));
        return false;
    }
    std::string why;
    if (!s.db->Write(s.values, s.dirty, s.clearAll, why)) {
        ReportSaveFailure(
            s, fmt::format("Prefs: saving '{}' failed: {}; {} change(s) kept in memory for the "
                           "next save",
                           s.file.string(), why, pending));
        // Reconnect next time: a connection that found the file read-only stays read-only even
        // after the player fixes the permissions, and the file may have been replaced.
        s.db.reset();
        return false;
    }
    s.dirty.clear();
    s.clearAll = false;
    s.savedUnannounced = true;
    if (s.failing) {
        s.failing = false;
        Log::Info("Prefs: '{}' saved again", s.file.string());
    }
    return true;
}

void CloseLocked(Store& s) {
    if (!s.opened) return;
    if (!SaveLocked(s)) {
        Log::Error("Prefs: closing '{}' with {} change(s) that could not be saved", s.file.string(),
                   s.dirty.size() + (s.clearAll ? 1 : 0));
    }
    s.db.reset();
    s.values.clear();
    s.dirty.clear();
    s.clearAll = false;
    s.file.clear();
    s.opened = false;
    s.failing = false;
}

// Overwrites a value of another type too: after SetFloat on an int key, GetInt returns its
// default. An unchanged value leaves the key out of dirty, so it causes no write.
void SetLocked(std::string_view key, PrefsValue value) {
    Store& s = S();
    EnsureOpenLocked(s);
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
        s.dirty.insert(it->first);
    } else {
        auto [pos, added] = s.values.emplace(std::string(key), std::move(value));
        s.dirty.insert(pos->first);
    }
}

// Gives null both for a missing key and for one stored as another type. The pointer leads into the
// map, so callers copy the value before they release the lock.
template <class T>
const T* FindLocked(std::string_view key) {
    Store& s = S();
    EnsureOpenLocked(s);
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Runs the saved hook for a save made under a lock that has since been released.
void AnnounceSave(Store& s) {
    {
        std::lock_guard lock(s.mutex);
        if (!s.savedUnannounced) return;
        s.savedUnannounced = false;
    }
    if (Prefs::SavedHook hook = s.savedHook.load()) hook();
}

}  // namespace

void Prefs::Open(const fs::path& dataDir) {
    Store& s = S();
    {
        std::lock_guard lock(s.mutex);
        CloseLocked(s);
        OpenLocked(s, dataDir);
    }
    AnnounceSave(s);
}

void Prefs::Close() {
    Store& s = S();
    {
        std::lock_guard lock(s.mutex);
        CloseLocked(s);
    }
    AnnounceSave(s);
}

fs::path Prefs::DefaultDataDir() {
    // Relative XDG paths are invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "carsandbox";
    fs::path home;
    // An empty HOME counts as unset, and the user database is asked next. With HOME=/home/me the
    // result is /home/me/.local/share/carsandbox.
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) {
        home = pw->pw_dir;
    }
    if (home.empty()) {
        Log::Warning("Prefs: no home folder known; keeping settings in ./carsandbox-data");
        return fs::path("carsandbox-data");
    }
    return home / ".local" / "share" / "carsandbox";
}

// Does not open the store, so the path is empty before the first use and after Close.
fs::path Prefs::FilePath() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.file;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(S().mutex);
    const int* v = FindLocked<int>(key);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(S().mutex);
    const float* v = FindLocked<float>(key);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(S().mutex);
    const std::string* v = FindLocked<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(S().mutex);
    SetLocked(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning("Prefs::SetFloat: refusing NaN for key '{}'; the key keeps its value", key);
        return;
    }
    std::lock_guard lock(S().mutex);
    SetLocked(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(S().mutex);
    SetLocked(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureOpenLocked(s);
    return s.values.find(key) != s.values.end();
}

std::vector<Prefs::Entry> Prefs::Entries() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureOpenLocked(s);
    std::vector<Entry> out;
    out.reserve(s.values.size());
    for (const auto& [key, value] : s.values) out.push_back({key, value});
    return out;
}

void Prefs::DeleteKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureOpenLocked(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    // The key must be copied into dirty before the erase, which invalidates the iterator. A dirty
    // key with no value is how a deletion is recorded.
    s.dirty.insert(it->first);
    s.values.erase(it);
}

void Prefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureOpenLocked(s);
    s.values.clear();
    // clearAll covers all earlier changes, so their marks can go; keys set afterwards become dirty
    // again and are saved along with the clear.
    s.dirty.clear();
    s.clearAll = true;
}

bool Prefs::Save() {
    Store& s = S();
    bool saved = false;
    {
        std::lock_guard lock(s.mutex);
        EnsureOpenLocked(s);
        saved = SaveLocked(s);
    }
    AnnounceSave(s);
    return saved;
}

// Does not open the store either; before the first use there is nothing to save and the answer is
// false.
bool Prefs::IsDirty() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return DirtyLocked(s);
}

void Prefs::SetSavedHook(SavedHook hook) {
    S().savedHook.store(hook);
}

}  // namespace engine
