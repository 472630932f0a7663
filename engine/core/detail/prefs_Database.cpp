#include "engine/core/detail/prefs_Database.h"

#include <sqlite3.h>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <climits>
#include <ctime>
#include <system_error>
#include <vector>

namespace engine::detail {
namespace fs = std::filesystem;
namespace {

// Bumped whenever the table layout changes; a file with another version is not ours to read.
constexpr int kSchemaVersion = 1;

// The value column has no declared type on purpose: with REAL affinity SQLite may store a
// whole-number float as an integer and hand back +0.0 for -0.0, and the store promises
// bit-exact floats. The type tag says what the value is; the loader checks both agree.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    "  value NOT NULL);"
    "PRAGMA user_version = 1;";

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        prepareRc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Whether the statement compiled; rc() is that result.
    bool ok() const { return prepareRc_ == SQLITE_OK; }
    int rc() const { return prepareRc_; }
    sqlite3_stmt* get() const { return stmt_; }
    int Step() { return sqlite3_step(stmt_); }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    bool BindText(int index, std::string_view text) {
        return sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8) == SQLITE_OK;
    }
    std::string ColumnText(int index) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        const int n = sqlite3_column_bytes(stmt_, index);
        return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepareRc_ = SQLITE_OK;
};

std::string Describe(sqlite3* db, int rc) {
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fmt::format("{} (sqlite code {})", msg ? msg : "unknown error", rc);
}

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The file exists but the OS will not let us read it at all.
bool IsUnreadable(int rc, const fs::path& file) {
    const int primary = rc & 0xff;
    std::error_code ec;
    return (primary == SQLITE_CANTOPEN || primary == SQLITE_PERM) && fs::is_regular_file(file, ec);
}

bool Exec(sqlite3* db, const char* sql, std::string& why) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        why = fmt::format("{} (sqlite code {})", err ? err : sqlite3_errstr(rc), rc);
    }
    sqlite3_free(err);
    return rc == SQLITE_OK;
}

std::string TypeTag(const PrefsValue& v) {
    switch (v.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

}  // namespace

PrefsDatabase::~PrefsDatabase() {
    sqlite3_close_v2(db_);
}

PrefsDatabase::OpenStatus PrefsDatabase::Open(const fs::path& file,
                                              std::unique_ptr<PrefsDatabase>& out,
                                              std::string& why) {
    out.reset();
    sqlite3* raw = nullptr;
    const int openRc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle owns resources even when opening failed.
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
    if (openRc != SQLITE_OK) {
        why = Describe(raw, openRc);
        return IsUnreadable(openRc, file) ? OpenStatus::Damaged : OpenStatus::Failed;
    }
    sqlite3_extended_result_codes(raw, 1);
    // Another copy of the game may be mid-save; wait for it rather than fail.
    sqlite3_busy_timeout(raw, 2000);

    // The integrity check is the first real read, so it is also where a file that is not a
    // database at all shows up (as SQLITE_NOTADB).
    {
        Statement check(raw, "PRAGMA integrity_check");
        if (!check.ok()) {
            why = Describe(raw, check.rc());
            return IsDamage(check.rc()) || IsUnreadable(check.rc(), file) ? OpenStatus::Damaged
                                                                          : OpenStatus::Failed;
        }
        std::string problems;
        int rc;
        while ((rc = check.Step()) == SQLITE_ROW) {
            std::string line = check.ColumnText(0);
            if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
        }
        if (rc != SQLITE_DONE) {
            why = Describe(raw, rc);
            return IsDamage(rc) || IsUnreadable(rc, file) ? OpenStatus::Damaged
                                                          : OpenStatus::Failed;
        }
        if (!problems.empty()) {
            why = "integrity check failed: " + problems;
            return OpenStatus::Damaged;
        }
    }

    // Schema: either a brand-new empty file, or exactly our table at our version.
    int version = -1;
    int objects = -1;
    {
        Statement v(raw, "PRAGMA user_version");
        if (v.ok() && v.Step() == SQLITE_ROW) version = sqlite3_column_int(v.get(), 0);
        Statement n(raw, "SELECT count(*) FROM sqlite_master");
        if (n.ok() && n.Step() == SQLITE_ROW) objects = sqlite3_column_int(n.get(), 0);
        if (version < 0 || objects < 0) {
            why = Describe(raw, sqlite3_errcode(raw));
            return OpenStatus::Failed;
        }
    }
    if (version == 0 && objects == 0) {
        std::string err;
        if (!Exec(raw, "BEGIN IMMEDIATE", err) || !Exec(raw, kCreateSchema, err) ||
            !Exec(raw, "COMMIT", err)) {
            if (!sqlite3_get_autocommit(raw))
                sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
            why = "cannot create the prefs table: " + err;
            return OpenStatus::Failed;
        }
    } else {
        std::vector<std::string> columns;
        Statement info(raw, "PRAGMA table_info(prefs)");
        while (info.ok() && info.Step() == SQLITE_ROW) columns.push_back(info.ColumnText(1));
        const std::vector<std::string> expected{"key", "type", "value"};
        if (version != kSchemaVersion || columns != expected) {
            why = fmt::format(
                "not a prefs database of this game (schema version {}, prefs columns [{}])",
                version, fmt::join(columns, ", "));
            return OpenStatus::Damaged;
        }
    }

    // Rollback journal (the default) rather than WAL: the file is written a few times a
    // session, so WAL buys nothing, while a single file at rest is what players back up and
    // copy between machines, and what we can move aside whole when it is damaged.
    {
        std::string err;
        Exec(raw, "PRAGMA journal_mode = DELETE", err);  // may fail on a read-only file; fine
        Exec(raw, "PRAGMA synchronous = FULL", err);
    }
    out = std::move(db);
    return OpenStatus::Ok;
}

bool PrefsDatabase::LoadAll(PrefsMap& out, std::string& skipped, std::string& why) {
    Statement select(db_, "SELECT key, type, value FROM prefs");
    if (!select.ok()) {
        why = Describe(db_, select.rc());
        return false;
    }
    int rc;
    while ((rc = select.Step()) == SQLITE_ROW) {
        std::string key = select.ColumnText(0);
        const std::string type = select.ColumnText(1);
        const int stored = sqlite3_column_type(select.get(), 2);
        if (type == "int" && stored == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select.get(), 2);
            if (v >= INT_MIN && v <= INT_MAX) {
                out[std::move(key)] = static_cast<int>(v);
                continue;
            }
        } else if (type == "float" && stored == SQLITE_FLOAT) {
            out[std::move(key)] = static_cast<float>(sqlite3_column_double(select.get(), 2));
            continue;
        } else if (type == "string" && stored == SQLITE_TEXT) {
            out[std::move(key)] = select.ColumnText(2);
            continue;
        }
        skipped += (skipped.empty() ? "'" : ", '") + key + "'";
    }
    if (rc != SQLITE_DONE) {
        why = Describe(db_, rc);
        return false;
    }
    return true;
}

bool PrefsDatabase::Write(const PrefsMap& values, const PrefsKeySet& dirty, bool clearAll,
                          std::string& why) {
    auto fail = [&](int rc) {
        why = Describe(db_, rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // IMMEDIATE takes the write lock up front, so a busy file fails here rather than at
    // COMMIT with half the work done.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (clearAll) {
        rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    Statement upsert(
        db_,
        "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    if (!upsert.ok()) return fail(upsert.rc());
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!remove.ok()) return fail(remove.rc());

    for (const std::string& key : dirty) {
        auto it = values.find(key);
        Statement& stmt = it == values.end() ? remove : upsert;
        stmt.Reset();
        bool bound = stmt.BindText(1, key);
        if (it != values.end()) {
            const PrefsValue& v = it->second;
            bound = bound && stmt.BindText(2, TypeTag(v));
            if (const int* i = std::get_if<int>(&v)) {
                bound = bound && sqlite3_bind_int(stmt.get(), 3, *i) == SQLITE_OK;
            } else if (const float* f = std::get_if<float>(&v)) {
                bound = bound && sqlite3_bind_double(stmt.get(), 3, *f) == SQLITE_OK;
            } else {
                bound = bound && stmt.BindText(3, std::get<std::string>(v));
            }
        }
        if (!bound) return fail(sqlite3_errcode(db_));
        rc = stmt.Step();
        if (rc != SQLITE_DONE) return fail(rc);
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    return true;
}

fs::path SetAsideDamagedFile(const fs::path& file, std::string& why) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);

    std::error_code ec;
    fs::path target = file;
    target += fmt::format(".damaged-{}", stamp);
    for (int n = 2; fs::exists(target, ec) || fs::is_symlink(target, ec); ++n) {
        target = file;
        target += fmt::format(".damaged-{}-{}", stamp, n);
    }
    fs::rename(file, target, ec);
    if (ec) {
        why = ec.message();
        return {};
    }
    // A journal left next to the damaged file belongs to it; SQLite would otherwise try to
    // replay it into the fresh database.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        if (!fs::exists(side, ec)) continue;
        fs::path sideTarget = target;
        sideTarget += suffix;
        fs::rename(side, sideTarget, ec);
    }
    return target;
}

}  // namespace engine::detail
