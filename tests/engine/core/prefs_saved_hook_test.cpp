// The hook a host uses to copy the stored settings on to lasting storage (the browser page):
// it hears every save that wrote the file, and only those.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

int g_saves = 0;
bool g_cleanDuringHook = false;

void CountSave() {
    ++g_saves;
    // The hook may use the store itself: it runs outside the lock (inside, this would hang),
    // and after the write, so nothing is pending.
    g_cleanDuringHook = !Prefs::IsDirty();
}

class PrefsSavedHook : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = fs::path(::testing::TempDir()) /
               fmt::format("prefs_saved_hook_{}_{}", getpid(), ++counter);
        fs::remove_all(dir_);
        Prefs::Open(dir_);
        g_saves = 0;
        Prefs::SetSavedHook(CountSave);
    }
    void TearDown() override {
        Prefs::SetSavedHook(nullptr);
        Prefs::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(PrefsSavedHook, HearsEachSaveThatWroteAndNoOther) {
    EXPECT_TRUE(Prefs::Save());  // nothing pending: nothing written
    EXPECT_EQ(g_saves, 0);

    Prefs::SetInt("volume", 3);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(g_saves, 1);
    EXPECT_TRUE(g_cleanDuringHook);
    Prefs::SetInt("volume", 3);  // the same value: nothing to write
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(g_saves, 1);

    // Closing (and opening another folder, which closes first) saves what is pending.
    Prefs::SetInt("volume", 4);
    Prefs::Open(dir_);
    EXPECT_EQ(g_saves, 2);
    EXPECT_EQ(Prefs::GetInt("volume"), 4);
}

TEST_F(PrefsSavedHook, IsNotToldOfAFailedSave) {
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    ASSERT_EQ(g_saves, 1);
    // SQLite cannot make its rollback journal where a folder of that name stands (for root
    // too).
    const fs::path journal = dir_ / "prefs.sqlite3-journal";
    fs::create_directory(journal);
    Prefs::SetInt("a", 2);
    {
        LogCapture log;
        EXPECT_FALSE(Prefs::Save());
    }
    EXPECT_EQ(g_saves, 1);
    fs::remove(journal);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(g_saves, 2);
}

}  // namespace
}  // namespace engine
