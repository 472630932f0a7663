#pragma once
// Saved settings and player progress: a typed key-value store kept in memory and written to
// <data dir>/prefs.sqlite3 on Save().
//
// Reads never touch the disk (the whole file is loaded on open). Writes stay in memory and
// are marked dirty until Save() commits all of them in one transaction; a failed Save keeps
// them pending for the next one. A damaged file is moved aside (never deleted) and the store
// starts empty. All functions are safe to call from any thread.
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Prefs {
public:
    Prefs() = delete;

    // Opens or creates <dataDir>/prefs.sqlite3, creating the folder if needed. An open store
    // is saved and closed first. Without a call to Open, the first access opens
    // DefaultDataDir().
    static void Open(const std::filesystem::path& dataDir);
    // Saves, then closes. A later access opens DefaultDataDir() again.
    static void Close();
    // $XDG_DATA_HOME/carsandbox, or ~/.local/share/carsandbox.
    static std::filesystem::path DefaultDataDir();
    // The file in use (empty when nothing is open).
    static std::filesystem::path FilePath();

    // A key holds one type at a time; asking for another type returns the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    // NaN is refused (logged) and leaves the key as it was.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // Every key with its value, in key order (reports, diagnostics).
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };
    static std::vector<Entry> Entries();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every pending change in one transaction. True when the file now matches memory;
    // false (logged) when the write failed, in which case the changes stay pending.
    static bool Save();
    // True while there are changes Save() has not written yet.
    static bool IsDirty();

    // Called after every save that wrote the file (from Save, and from Open or Close when they
    // save), outside the store's lock, on the thread that saved. Where the data folder only
    // lives in memory (a browser page), the host copies it to lasting storage from here.
    // Null removes the hook.
    using SavedHook = void (*)();
    static void SetSavedHook(SavedHook hook);
};

}  // namespace engine
