#pragma once
// The SQLite side of Prefs: opening and checking the file, loading it, writing changes.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine::detail {

using PrefsValue = std::variant<int, float, std::string>;
using PrefsMap = std::map<std::string, PrefsValue, std::less<>>;
using PrefsKeySet = std::set<std::string, std::less<>>;

class PrefsDatabase {
public:
    enum class OpenStatus {
        Ok,
        Damaged,  // the file exists but is not a readable prefs database
        Failed    // could not open or create it (permissions, I/O, locked)
    };

    // Opens or creates the database at `file` and checks integrity and schema. On Ok, `out`
    // holds the connection; otherwise `why` says what went wrong.
    static OpenStatus Open(const std::filesystem::path& file, std::unique_ptr<PrefsDatabase>& out,
                           std::string& why);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Reads every row into `out`. Rows whose stored type does not match their type tag are
    // skipped and listed in `skipped`.
    bool LoadAll(PrefsMap& out, std::string& skipped, std::string& why);
    // One transaction: optionally empty the table, then write each key in `dirty` from
    // `values` (keys missing from `values` are deleted). Rolled back entirely on failure.
    bool Write(const PrefsMap& values, const PrefsKeySet& dirty, bool clearAll, std::string& why);

private:
    explicit PrefsDatabase(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

// Moves `file` (and any journal next to it) to `<file>.damaged-<UTC timestamp>`. Returns the
// new path, or an empty path when the rename failed (`why` says why).
std::filesystem::path SetAsideDamagedFile(const std::filesystem::path& file, std::string& why);

}  // namespace engine::detail
