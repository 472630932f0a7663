/*
 * Exercises the process-wide Prefs store against real SQLite files, one temporary folder per test.
 * The fixture opens the store, a test changes it through the static calls, and a reopen drops what
 * is in memory so that the next reads come from disk. Small helpers work on the same files without
 * going through Prefs, to build damaged stores or look at the rows, and forked children stand in
 * for other processes and for a full disk. Because Prefs holds one store at a time, the order of
 * Open and Close decides which file a call reaches. The last test leaves the fixture aside and
 * checks that engine::Runtime triggers the save.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

// Tests craft and inspect database files the way another program would.
struct RawSqlite {
    // Runs `sql` on `file`; returns the first column of every result row, or nullopt on error.
    std::optional<std::vector<std::string>> Run(const fs::path& file, const std::string& sql) {
        // sqlite3_open can hand back a handle even when it fails, so the close below runs on both
        // paths; closing a null handle does nothing.
        sqlite3* db = nullptr;
        std::vector<std::string> rows;
        int rc = sqlite3_open(file.c_str(), &db);
        if (rc == SQLITE_OK) {
            // sqlite3_exec runs several statements split by semicolons, which a caller below
            // relies on. Statements without result rows leave `rows` empty, and that still counts
            // as success: an engaged optional holding an empty vector.
            rc = sqlite3_exec(
                db, sql.c_str(),
                [](void* out, int, char** values, char**) {
                    // SQLite passes a null pointer for an SQL NULL, and a std::string must not be
                    // built from one.
                    static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0]
                                                                                     : "NULL");
                    // A non-zero return would abort the query and turn the whole run into nullopt.
                    return 0;
                },
                &rows, nullptr);
        }
        sqlite3_close(db);
        if (rc != SQLITE_OK) return std::nullopt;
        return rows;
    }
};

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// caller opens the file again.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Finds the files the store has moved out of the way, by their name prefix. The directory order is
// unspecified, so callers check the count before using the first entry.
std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with("prefs.sqlite3.damaged-")) {
            out.push_back(e.path());
        }
    }
    return out;
}

// Runs `body` in a forked child and returns its exit code (-1 if it did not exit normally).
int RunInChild(const std::function<int()>& body) {
    // Empties the stdio buffers first, or the child would inherit a copy of pending output and
    // could print it a second time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    // _exit skips static destructors and exit handlers, so the child neither runs the test
    // program's own shutdown nor saves anything by being torn down.
    if (pid == 0) _exit(body());
    int status = 0;
    // The fork failure is tested first because waitpid with -1 would wait for any child. A child
    // killed by a signal also gives -1, so it cannot pass for success.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Whether a chmod-ed folder really refuses writes (it does not for root).
bool PermissionsBlockWrites(const fs::path& dir) {
    // Tries a real write instead of reading the mode bits, since those say nothing about a user
    // who bypasses them. The probe is removed again so the folder stays as it was.
    const fs::path probe = dir / "write-probe";
    std::ofstream out(probe);
    if (!out) return true;
    out.close();
    fs::remove(probe);
    return false;
}

// Gives each test an open, empty store in a folder of its own and closes it afterwards, so no
// values leak from one test to the next through the static store.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for tests within one process.
        static int counter = 0;
        dir_ =
            fs::path(::testing::TempDir()) / fmt::format("prefs_test_{}_{}", getpid(), ++counter);
        // A process id can be reused, so a folder left by an earlier run may carry the same name.
        fs::remove_all(dir_);
        Prefs::Open(dir_);
    }
    void TearDown() override {
        // Closing comes first because it may still write to the folder. Permissions come next, as
        // entries cannot be removed from a folder that refuses writes.
        Prefs::Close();
        MakeWritable();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Close writes pending changes too, so a test that calls this without Save is also checking
    // the save on close.
    void Reopen() {
        Prefs::Close();
        Prefs::Open(dir_);
    }
    // Adds owner rights without taking other bits away. The folder goes first because its entries
    // cannot be listed or reached until it is accessible, and errors are swallowed so teardown
    // carries on.
    void MakeWritable() {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& e : fs::recursive_directory_iterator(dir_, ec)) {
            fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add, ec);
        }
    }
    fs::path File() const { return dir_ / "prefs.sqlite3"; }

    fs::path dir_;
};

TEST_F(PrefsTest, ValuesSurviveCloseAndReopen) {
    Prefs::SetInt("laps", 12);
    Prefs::SetFloat("volume", 0.8f);
    Prefs::SetString("name", "Driver");
    EXPECT_TRUE(Prefs::IsDirty());
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::IsDirty());
    EXPECT_TRUE(fs::is_regular_file(File()));

    Reopen();
    EXPECT_FALSE(Prefs::IsDirty());
    EXPECT_EQ(Prefs::GetInt("laps"), 12);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.8f);
    EXPECT_EQ(Prefs::GetString("name"), "Driver");

    // Close saves what is pending.
    Prefs::SetInt("laps", 13);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("laps"), 13);

    // Writing the value a key already has is not a change.
    Prefs::SetInt("laps", 13);
    EXPECT_FALSE(Prefs::IsDirty());
}

TEST_F(PrefsTest, EntriesListEveryKeyWithItsTypedValueInKeyOrder) {
    Prefs::SetString("b", "text");
    Prefs::SetInt("a", 3);
    Prefs::SetFloat("c", 0.5f);
    // Set and deleted before any save, so the key must leave no trace in the file.
    Prefs::SetInt("gone", 1);
    Prefs::DeleteKey("gone");
    Reopen();
    const auto entries = Prefs::Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    // std::get throws when the variant holds another type, so these lines check the stored type as
    // well as the value.
    EXPECT_EQ(std::get<int>(entries[0].value), 3);
    EXPECT_EQ(std::get<std::string>(entries[1].value), "text");
    EXPECT_EQ(std::get<float>(entries[2].value), 0.5f);
}

TEST_F(PrefsTest, AnotherProcessSeesSavedValues) {
    Prefs::SetInt("fromParent", 5);
    // Writes the value and lets go of the database before the fork, because a SQLite connection
    // must not be carried into a child process.
    Prefs::Close();
    const int code = RunInChild([&] {
        Prefs::Open(dir_);
        if (Prefs::GetInt("fromParent") != 5) return 2;
        Prefs::SetInt("fromChild", 99);
        Prefs::SetString("who", "child");
        const bool saved = Prefs::Save();
        Prefs::Close();
        return saved ? 0 : 1;
    });
    ASSERT_EQ(code, 0) << "1: child's save failed, 2: child did not see the parent's value";
    Prefs::Open(dir_);
    EXPECT_EQ(Prefs::GetInt("fromChild"), 99);
    EXPECT_EQ(Prefs::GetString("who"), "child");
    EXPECT_EQ(Prefs::GetInt("fromParent"), 5);
}

TEST_F(PrefsTest, ReadingAnotherTypeGivesTheDefault) {
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", "x");
    // The first pass reads the values just set. The Reopen at its end makes the second pass read
    // the same answers from disk.
    for (const char* phase : {"in memory", "after reopen"}) {
        SCOPED_TRACE(phase);
        EXPECT_EQ(Prefs::GetInt("i", -1), 3);
        EXPECT_EQ(Prefs::GetInt("f", -1), -1);
        EXPECT_EQ(Prefs::GetInt("s", -1), -1);
        EXPECT_EQ(Prefs::GetFloat("f", -1.0f), 2.5f);
        // No conversion takes place: the integer 3 is not offered as 3.0f, the caller gets its
        // default.
        EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetString("s", "d"), "x");
        EXPECT_EQ(Prefs::GetString("i", "d"), "d");
        EXPECT_EQ(Prefs::GetString("f", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("missing"), 0);
        EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
        EXPECT_EQ(Prefs::GetString("missing"), "");
        EXPECT_EQ(Prefs::GetInt("missing", 42), 42);
        EXPECT_TRUE(Prefs::HasKey("i") && Prefs::HasKey("f") && Prefs::HasKey("s"));
        EXPECT_FALSE(Prefs::HasKey("missing"));
        Reopen();
    }

    // Setting another type replaces the key, also on disk.
    Prefs::SetFloat("i", 1.5f);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("i"), 1.5f);
}

TEST_F(PrefsTest, DeletesArePersisted) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetInt("c", 3);
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteKey("b");
    // Deleting a key that does not exist is allowed and must not make the save fail.
    Prefs::DeleteKey("never-set");
    EXPECT_FALSE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_TRUE(Prefs::HasKey("c"));

    // Deleted then set again before saving: the new value wins.
    Prefs::DeleteKey("a");
    Prefs::SetInt("a", 10);
    // Call order decides what survives: this drops the pending a = 10 together with the saved c,
    // while d, set afterwards, is kept.
    Prefs::DeleteAll();
    Prefs::SetInt("d", 4);
    EXPECT_TRUE(Prefs::IsDirty());
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    EXPECT_EQ(Prefs::GetInt("d"), 4);

    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::IsDirty());
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("d"));
    // Counts rows through a separate connection, which shows the table itself is empty and not
    // merely that the store reports no keys. A failed query gives nullopt, which does not equal
    // "0".
    EXPECT_EQ(RawSqlite().Run(File(), "SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
}

TEST_F(PrefsTest, KeysAndValuesAreStoredVerbatim) {
    // Each pair breaks a different shortcut: quotes and SQL text break statements glued together
    // from strings, NUL bytes break C-string lengths, and percent signs and braces break
    // formatting calls. The s suffix keeps the bytes after \0 in the literal. The last value is 1
    // << 20 = 1048576 bytes.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"quote's", "say \"hi\" it's"},
        {"'; DROP TABLE prefs; --", "x'); DELETE FROM prefs; --"},
        {"ключ", "значение ✓ 🚗"},
        {"", "empty key"},
        {"empty value", ""},
        {"nul\0inside"s, "value\0with\0nuls"s},
        {"%s %n {}", "{0} %d \\ \n\t"},
        {"long", std::string(1 << 20, 'z')},
    };
    for (const auto& [key, value] : cases) Prefs::SetString(key, value);
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
        // Compared as a bool so a mismatch of the 1 MiB value does not flood the log.
        EXPECT_TRUE(Prefs::GetString(key, "<default>") == value) << key;
    }
    EXPECT_FALSE(Prefs::HasKey("nul"));  // the key is not cut at its NUL byte
}

TEST_F(PrefsTest, FloatsRoundTripBitExactly) {
    // Covers values with no exact short decimal form, both zeros, 2^24 where whole numbers stop
    // being exactly consecutive, the next float above 1, the smallest normal and subnormal
    // numbers, the largest ones and the infinities.
    const std::vector<float> values{0.1f,
                                    1.0f / 3.0f,
                                    -0.0f,
                                    0.0f,
                                    1.0f,
                                    16777216.0f,
                                    std::nextafter(1.0f, 2.0f),
                                    FLT_MIN,
                                    std::numeric_limits<float>::denorm_min(),
                                    FLT_MAX,
                                    -FLT_MAX,
                                    INFINITY,
                                    -INFINITY};
    for (std::size_t i = 0; i < values.size(); ++i) {
        Prefs::SetFloat(fmt::format("f{}", i), values[i]);
    }
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Compares bit patterns because -0.0f == 0.0f holds and would hide a lost sign. The
        // default 123 is not in the list, so a missing key fails too.
        EXPECT_EQ(std::bit_cast<uint32_t>(Prefs::GetFloat(fmt::format("f{}", i), 123.0f)),
                  std::bit_cast<uint32_t>(values[i]))
            << values[i];
    }
    // Stored as REAL, not text or integers.
    EXPECT_EQ(RawSqlite().Run(File(), "SELECT DISTINCT typeof(value) FROM prefs"),
              std::vector<std::string>{"real"});

    LogCapture log;
    // f0 holds 0.1f from the list above. NaN is refused with a warning and the old value stays.
    Prefs::SetFloat("f0", NAN);
    EXPECT_EQ(log.Count(LogLevel::Warning, "NaN"), 1);
    EXPECT_EQ(Prefs::GetFloat("f0"), 0.1f);
}

TEST_F(PrefsTest, DamagedFilesAreSetAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    // A store with enough rows to span several pages.
    auto makeStore = [](const fs::path& dir) {
        // Opening here closes whichever store was open, and the Close below finishes the file so
        // the caller can damage it with nobody holding it.
        Prefs::Open(dir);
        for (int i = 0; i < 400; ++i) Prefs::SetString(fmt::format("key{}", i), "some value");
        Prefs::Close();
    };
    const std::vector<Case> cases{
        {"text file",
         [](const fs::path& f) { WriteFile(f, std::string(2000, '#') + "not a database\n"); }},
        {"overwritten table page",
         [&](const fs::path& f) {
             makeStore(f.parent_path());
             std::string bytes = ReadFile(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites bytes 4104 to 8191 and leaves the first 4096, with SQLite's header,
             // intact. The file still looks like a database from its start, so the damage has to
             // be found further in.
             for (std::size_t i = 4096 + 8; i < 2 * 4096; ++i) bytes[i] = '\xff';
             WriteFile(f, bytes);
         }},
        {"truncated",
         [&](const fs::path& f) {
             makeStore(f.parent_path());
             // The header survives the cut, but half of the content it describes is gone.
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"another program's database",
         [](const fs::path& f) {
             // This file is valid SQLite, so it can only be turned down for what it contains. The
             // assertion passes on success even though the statement returns no rows.
             ASSERT_TRUE(RawSqlite().Run(f, "CREATE TABLE scores (name, points)"));
         }},
        {"prefs table with other columns",
         [](const fs::path& f) {
             // A table named prefs does exist here, so checking for its name alone would accept
             // the file; the column is called val where the store uses value.
             ASSERT_TRUE(
                 RawSqlite().Run(f, "CREATE TABLE prefs (key, val); PRAGMA user_version = 1;"));
         }},
    };
    Prefs::Close();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / fmt::format("case{}", ++n);
        fs::create_directories(dir);
        const fs::path file = dir / "prefs.sqlite3";
        c.damage(file);
        // Taken before Open so the set-aside copy can be compared byte for byte.
        const std::string damagedBytes = ReadFile(file);

        // Stays alive over both opens of this case, so the warning total at the end also shows
        // that the second open had nothing to complain about.
        LogCapture log;
        Prefs::Open(dir);
        const std::vector<fs::path> aside = SetAsideFiles(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), damagedBytes);  // moved, not rewritten or deleted
        // Together with the total of one below, this means a single warning names both the
        // original path and the new one.
        EXPECT_EQ(log.Count(LogLevel::Warning, file.string()), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, aside[0].string()), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_FALSE(Prefs::HasKey("key1"));

        Prefs::SetInt("fresh", 1);
        EXPECT_TRUE(Prefs::Save());
        Prefs::Close();
        Prefs::Open(dir);
        EXPECT_EQ(Prefs::GetInt("fresh"), 1);
        EXPECT_EQ(SetAsideFiles(dir).size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        Prefs::Close();
    }
}

TEST_F(PrefsTest, UnreadableFileIsSetAside) {
    Prefs::SetInt("a", 1);
    Prefs::Close();
    fs::permissions(File(), fs::perms::none);
    std::ifstream probe(File());
    // A user who can still read the file would see an ordinary store, leaving nothing to test.
    if (probe.good()) GTEST_SKIP() << "file permissions do not stop this user (root?)";

    LogCapture log;
    // Renaming a file needs rights on its folder, not on the file, so the store can move aside
    // what it cannot read.
    Prefs::Open(dir_);
    ASSERT_EQ(SetAsideFiles(dir_).size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, File().string()), 1);
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::SetInt("b", 2);
    EXPECT_TRUE(Prefs::Save());
}

TEST_F(PrefsTest, ReadOnlyFolderMakesSaveFailWithoutLosingValues) {
    Prefs::SetInt("a", 1);
    Prefs::Close();
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder keeps read and execute, so the file can be found and read, but loses write, so
    // SQLite cannot create a journal beside it.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    if (!PermissionsBlockWrites(dir_)) {
        GTEST_SKIP() << "chmod does not block writes for this user (root); "
                        "WriteFailureKeepsChangesForTheNextSave covers failing writes";
    }
    Prefs::Open(dir_);
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    Prefs::SetInt("a", 2);
    LogCapture log;
    // A failed save must leave the change both readable and pending, which is what lets the later
    // save succeed without setting it again.
    EXPECT_FALSE(Prefs::Save());
    EXPECT_GE(log.Count(LogLevel::Error, File().string()), 1);
    EXPECT_TRUE(Prefs::IsDirty());
    EXPECT_EQ(Prefs::GetInt("a"), 2);

    MakeWritable();
    EXPECT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("a"), 2);
}

// Fails for root too: SQLite cannot create its rollback journal where a folder of that name
// stands.
TEST_F(PrefsTest, WriteFailureKeepsChangesForTheNextSave) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("gone", 1);
    ASSERT_TRUE(Prefs::Save());
    const fs::path journal = dir_ / "prefs.sqlite3-journal";
    fs::create_directory(journal);

    // One changed, one added and one deleted key are pending together, so the retry has to carry
    // over each kind of change.
    Prefs::SetInt("a", 2);
    Prefs::SetString("b", "new");
    Prefs::DeleteKey("gone");
    {
        LogCapture log;
        EXPECT_FALSE(Prefs::Save());
        // The count is kept so the second failure can be compared with it: it may add a warning
        // but no further error.
        const int errors = log.Count(LogLevel::Error, File().string());
        EXPECT_GE(errors, 1);
        // Still failing, still not claiming success, still logged; the error is said once.
        EXPECT_FALSE(Prefs::Save());
        EXPECT_EQ(log.Count(LogLevel::Error, File().string()), errors);
        EXPECT_GE(log.Count(LogLevel::Warning, File().string()), 1);
    }
    EXPECT_TRUE(Prefs::IsDirty());
    EXPECT_EQ(Prefs::GetInt("a"), 2);
    EXPECT_EQ(Prefs::GetString("b"), "new");

    fs::remove(journal);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::IsDirty());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("a"), 2);
    EXPECT_EQ(Prefs::GetString("b"), "new");
    EXPECT_FALSE(Prefs::HasKey("gone"));
}

// A full disk while the game goes on saving (focus loss, pause, the save queue): one error, no
// torn store, and the file keeps the last good save.
TEST_F(PrefsTest, FullDiskSaysOnceAndKeepsTheLastGoodStore) {
    Prefs::SetInt("small", 1);
    Prefs::SetString("name", "kept");
    Prefs::Close();
    const std::string big(1 << 20, 'x');
    const int code = RunInChild([&] {
        // Writing past the file-size limit raises SIGXFSZ, which kills the process by default.
        // When it is ignored, the write fails with an error that SQLite can report.
        signal(SIGXFSZ, SIG_IGN);
        Prefs::Open(dir_);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Leaves room for 65536 more bytes, far less than the 1048576-byte value needs. The limit
        // applies to the whole process, so it is set in a child to spare the test program's own
        // files.
        limit.rlim_cur = static_cast<rlim_t>(fs::file_size(dir_ / "prefs.sqlite3") + 64 * 1024);
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        for (int i = 0; i < 5; ++i) {
            // The added digit makes the value differ each round, so each save has something new to
            // write.
            Prefs::SetString("big", big + std::to_string(i));
            Prefs::SetInt("small", 2 + i);
            if (Prefs::Save()) return 1;
        }
        if (log.Count(LogLevel::Error) != 1) return 2;
        // The last round has i = 4, so 2 + 4 = 6 is the newest value in memory.
        if (Prefs::GetInt("small") != 6) return 3;  // the game runs on with its new values
        return 0;                                   // exits without ever saving them
    });
    ASSERT_EQ(code, 0) << "1: save claimed success, 2: not exactly one error, 3: values lost";
    Prefs::Open(dir_);
    // 1 is what the parent saved before the fork; the child's five failed attempts must not show
    // in the file.
    EXPECT_EQ(Prefs::GetInt("small"), 1);
    EXPECT_EQ(Prefs::GetString("name"), "kept");
    EXPECT_FALSE(Prefs::HasKey("big"));
}

// A file-size limit fails writes part-way through, like a full disk, for any user.
TEST_F(PrefsTest, FullDiskDuringSaveIsRetried) {
    Prefs::SetInt("small", 1);
    Prefs::Close();
    const std::string big(1 << 20, 'x');
    const int code = RunInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        Prefs::Open(dir_);
        Prefs::SetString("big", big);
        Prefs::SetInt("small", 2);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit saved = limit;
        // Only the soft limit is lowered. A process may raise that again up to its hard limit
        // without special rights, which restoring `saved` below depends on.
        limit.rlim_cur = static_cast<rlim_t>(fs::file_size(dir_ / "prefs.sqlite3") + 64 * 1024);
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        if (Prefs::Save()) return 1;
        if (log.Count(LogLevel::Error) == 0) return 2;
        // Checks the length of the large value too, so a change that was kept but cut short would
        // be noticed.
        if (!Prefs::IsDirty() || Prefs::GetString("big").size() != big.size()) return 3;
        setrlimit(RLIMIT_FSIZE, &saved);
        if (!Prefs::Save()) return 4;
        Prefs::Close();
        return 0;
    });
    ASSERT_EQ(code, 0) << "1: save claimed success, 2: nothing logged, 3: changes dropped, "
                          "4: retry failed";
    Prefs::Open(dir_);
    EXPECT_TRUE(Prefs::GetString("big") == big);
    EXPECT_EQ(Prefs::GetInt("small"), 2);
}

TEST_F(PrefsTest, OpeningAnotherFolderSavesAndSwitches) {
    Prefs::SetInt("x", 7);
    const fs::path other = dir_ / "nested" / "deeper";
    // Open has to save x to the old folder, create both missing folder levels and make the new
    // file at once, without waiting for a Save.
    Prefs::Open(other);
    EXPECT_TRUE(fs::is_regular_file(other / "prefs.sqlite3"));
    EXPECT_EQ(Prefs::FilePath(), other / "prefs.sqlite3");
    EXPECT_FALSE(Prefs::HasKey("x"));
    Prefs::Open(dir_);
    EXPECT_EQ(Prefs::GetInt("x"), 7);
}

// Puts an environment variable back when the scope ends, also when a failed assertion leaves the
// test early. The name is kept as a bare pointer and must outlive the guard, as string literals
// do.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // Copies the text, since the pointer from getenv may not survive a later setenv. A
        // variable that was not set leaves old_ empty, which differs from one set to an empty
        // string.
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvGuard() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    void Set(const char* value) {
        // A null pointer removes the variable while "" sets it to empty; the cases below need
        // both.
        if (value) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(PrefsTest, DefaultDataDirFollowsXdgAndIsOpenedLazily) {
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Only the absolute XDG path is used. Unset, empty and relative values fall back to
    // .local/share under HOME.
    for (Case c : {Case{"/data/xdg", "/home/p", "/data/xdg/carsandbox"},
                   Case{nullptr, "/home/p", "/home/p/.local/share/carsandbox"},
                   Case{"", "/home/p", "/home/p/.local/share/carsandbox"},
                   Case{"relative/dir", "/home/p", "/home/p/.local/share/carsandbox"}}) {
        xdg.Set(c.xdg);
        home.Set(c.home);
        EXPECT_EQ(Prefs::DefaultDataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }

    Prefs::Close();
    // Must come before the next Prefs call, which opens the default folder: pointing it inside the
    // test folder keeps the user's own settings out of reach and lets teardown remove the result.
    xdg.Set((dir_ / "xdg").c_str());
    EXPECT_EQ(Prefs::GetInt("k", 4), 4);  // first access opens the default folder
    const fs::path expected = dir_ / "xdg" / "carsandbox" / "prefs.sqlite3";
    EXPECT_EQ(Prefs::FilePath(), expected);
    Prefs::SetInt("k", 5);
    EXPECT_TRUE(Prefs::Save());
    Prefs::Close();
    // Opening the same folder by its explicit path shows that the lazily opened store really wrote
    // there.
    Prefs::Open(dir_ / "xdg" / "carsandbox");
    EXPECT_EQ(Prefs::GetInt("k"), 5);
}

}  // namespace
}  // namespace engine

namespace {

// The runtime writes stored settings when the player may be leaving.
TEST(PrefsSavedByTheRuntime, OnFocusLossPauseAndQuit) {
    auto dir = std::filesystem::temp_directory_path() /
               ("carsandbox-prefs-runtime-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    struct Case {
        const char* name;
        void (*send)(engine::Runtime&);
    } cases[] = {
        {"focus", [](engine::Runtime& rt) { rt.SendApplicationFocus(false); }},
        {"pause", [](engine::Runtime& rt) { rt.SendApplicationPause(true); }},
        {"quit", [](engine::Runtime& rt) { rt.SendApplicationQuit(); }},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty, saved store, so the value left by the case before cannot
        // satisfy the final check.
        engine::Prefs::Open(dir);
        engine::Prefs::DeleteAll();
        ASSERT_TRUE(engine::Prefs::Save());
        engine::Runtime rt;
        engine::Prefs::SetString("left", c.name);
        EXPECT_TRUE(engine::Prefs::IsDirty());
        c.send(rt);
        // Has to be checked before Close, which saves pending changes itself and would make the
        // reopened value look right even if the runtime had saved nothing.
        EXPECT_FALSE(engine::Prefs::IsDirty()) << c.name;
        engine::Prefs::Close();
        engine::Prefs::Open(dir);
        EXPECT_EQ(engine::Prefs::GetString("left"), c.name);
    }
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
