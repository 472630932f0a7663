// The save queue: what a write queues and stores, and how a burst of writes makes one save
// pass per window that also makes the store durable.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/services/SaveLoad.h"

namespace {

// SaveLoad's setters put a record in SaveQue and the value in Prefs, and a later pass moves the
// queue to LastSaveQue and makes the store durable. The tests advance the clock with Run and count
// passes by their "Called Save" log line. Queue, store and clock are static, so all three are
// cleared before each test.
class SaveQueue : public ::testing::Test {
protected:
    SaveQueue() {
        engine::Time::Reset();
        SaveLoad::Reset();
        engine::Prefs::DeleteAll();
    }
    ~SaveQueue() override { SaveLoad::Reset(); }
    void Run(float seconds, float dt = 0.1f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) rt.Frame(dt);
    }
    engine::Runtime rt;
};

TEST_F(SaveQueue, WritesQueueTheirTextAndStoreTheExactValue) {
    SaveLoad::SetFloat("F", 1.234567f);
    SaveLoad::SetInt("I", -42);
    SaveLoad::SetString("S", "garage");
    ASSERT_EQ(SaveLoad::SaveQue.size(), 3u);
    EXPECT_EQ(SaveLoad::SaveQue[0].Key, "F");
    // The queued text is cut after four decimals, not rounded, which would give 1.2346; the store
    // keeps the full float.
    EXPECT_EQ(SaveLoad::SaveQue[0].Value, "1.2345");
    EXPECT_EQ(SaveLoad::SaveQue[1].Value, "-42");
    EXPECT_EQ(SaveLoad::SaveQue[2].Value, "garage");
    EXPECT_EQ(SaveLoad::GetFloat("F"), 1.234567f);
    EXPECT_EQ(SaveLoad::GetInt("I"), -42);
    EXPECT_EQ(SaveLoad::GetString("S"), "garage");

    // The cut goes toward zero, so -1.23456 gives -1.2345, and zeros at the end are dropped: 3.0
    // gives "3" and 0.00009 gives "0".
    const struct {
        float value;
        const char* text;
    } cases[] = {{2.5f, "2.5"}, {-1.23456f, "-1.2345"}, {3.0f, "3"}, {0.00009f, "0"}};
    for (const auto& c : cases) EXPECT_EQ(SaveLoad::FloatRecord(c.value), c.text) << c.value;
}

TEST_F(SaveQueue, TenWritesInTwoSecondsGiveOneDurableSavePass) {
    engine::LogCapture log;
    for (int i = 0; i < 10; ++i) {
        SaveLoad::SetInt("Burst", i);
        Run(0.2f);
    }
    // Two seconds in, the pass is still pending: saverGO is set and the store is dirty.
    EXPECT_TRUE(SaveLoad::saverGO);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Called Save"), 0);
    EXPECT_TRUE(engine::Prefs::IsDirty());

    Run(5.2f);  // 7.2 s after the first write
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Called Save"), 1);
    EXPECT_EQ(SaveLoad::LastSaveQue.size(), 10u);
    EXPECT_TRUE(SaveLoad::SaveQue.empty());
    EXPECT_FALSE(SaveLoad::saverGO);
    EXPECT_FALSE(engine::Prefs::IsDirty()) << "the save pass writes the store to disk";
    EXPECT_EQ(SaveLoad::LastSaveCall, 7);

    // A write after the pass schedules a new one, 7 s later.
    SaveLoad::SetInt("Later", 1);
    EXPECT_TRUE(SaveLoad::saverGO);
    // The write came at 7.2 s, so its pass is due at about 14.2 s: this stops at 14.0 s and the
    // next run reaches 14.4 s.
    Run(6.8f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Called Save"), 1);
    Run(0.4f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Called Save"), 2);
    EXPECT_EQ(SaveLoad::LastSaveQue.size(), 1u);
}

TEST_F(SaveQueue, AWriteLongAfterTheLastPassSavesAtOnce) {
    engine::LogCapture log;
    // With 9 s gone and no pass yet, the window is already over, so the save happens inside SetInt
    // without another frame.
    Run(9.0f);
    SaveLoad::SetInt("Now", 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Called Save"), 1);
    EXPECT_FALSE(SaveLoad::saverGO);
    EXPECT_FALSE(engine::Prefs::IsDirty());
}

}  // namespace
