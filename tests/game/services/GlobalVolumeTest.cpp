// Mute reasons: the first one remembers the audible volume, only the last one released
// brings it back, and a reason is a flag rather than a count.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioListener.h"
#include "engine/platform/Application.h"
#include "game/services/CursorLocker.h"
#include "game/services/GlobalVolumeManager.h"

namespace {

using GVM = GlobalVolumeManager;
using engine::AudioListener;

// The tests set a volume on AudioListener, raise and release mute reasons through
// GlobalVolumeManager, and read the result back from the listener. Both hold static state, so the
// fixture clears the reasons before and after each test and leaves the listener at full volume and
// unpaused. The cursor test at the end stands apart from the fixture and works on CursorLocker's
// own static preference.
class MuteReasons : public ::testing::Test {
protected:
    MuteReasons() { GVM::Reset(); }
    ~MuteReasons() override {
        GVM::Reset();
        AudioListener::SetVolume(1.0f);
        AudioListener::SetPause(false);
    }
};

TEST_F(MuteReasons, FullVolumeComesBackAsTheQuieterDefault) {
    AudioListener::SetVolume(1.0f);
    GVM::MuteSoundPause();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
    GVM::UnMuteSoundPause();
    // A mute at exactly 1.0 comes back as 0.4; the next test shows that 0.8 comes back unchanged.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(MuteReasons, OnlyTheLastReasonReleasedBringsTheSavedVolumeBack) {
    AudioListener::SetVolume(0.8f);
    GVM::MuteSoundPause();
    GVM::MuteSoundAd();
    GVM::UnMuteSoundPause();
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "the ad still mutes";
    EXPECT_TRUE(GVM::IsMutedAnyType());
    GVM::UnMuteSoundAd();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f);
    EXPECT_FALSE(GVM::IsMutedAnyType());
}

TEST_F(MuteReasons, EachReasonIsAFlagOfItsOwn) {
    struct Reason {
        const char* name;
        std::function<void()> mute, unmute;
    };
    const Reason reasons[] = {
        {"ad", GVM::MuteSoundAd, GVM::UnMuteSoundAd},
        {"pause", GVM::MuteSoundPause, GVM::UnMuteSoundPause},
        {"focus", GVM::MuteSoundFocus, GVM::UnMuteSoundFocus},
        {"player", GVM::MuteSoundPlayer, GVM::UnMuteSoundPlayer},
        {"fake loading", GVM::MuteSoundFakeLoading, GVM::UnMuteSoundFakeLoading}};
    // Each round needs the one before it to end with no reason held, as the 0.7 set here is the
    // volume the next mute has to remember.
    for (const Reason& r : reasons) {
        AudioListener::SetVolume(0.7f);
        r.mute();
        r.mute();
        EXPECT_EQ(AudioListener::volume(), 0.0f) << r.name;
        r.unmute();
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.7f) << r.name << ": one release is enough";
        EXPECT_FALSE(GVM::IsMutedAnyType()) << r.name;
        r.unmute();  // nothing left to release
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.7f) << r.name;
    }
}

TEST_F(MuteReasons, ANewVolumeWhileMutedWaitsForTheUnmute) {
    AudioListener::SetVolume(0.5f);
    GVM::MuteSoundFocus();
    // While muted this replaces only the remembered volume, so the release gives 0.9 and not the
    // earlier 0.5. With no reason held, the same call is heard at once.
    GVM::SetNewVolume(0.9f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    GVM::UnMuteSoundFocus();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.9f);
    GVM::SetNewVolume(0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
}

TEST(CursorLock, StaysFreeWhileThePreferenceSaysSo) {
    int changes = 0;
    // The callback holds a reference to a local counter, so it has to be removed before the test
    // returns.
    const int id = CursorLocker::OnPreferencesChanged.Add([&] { ++changes; });
    CursorLocker::LockCursor();
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
    EXPECT_TRUE(engine::Cursor::visible());

    CursorLocker::SetNewPreference(false);
    CursorLocker::LockCursor();
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
    EXPECT_FALSE(engine::Cursor::visible());
    CursorLocker::UnlockCursor();
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
    EXPECT_TRUE(engine::Cursor::visible());

    // The test relies on the preference being true at its start, and this puts it back for
    // whatever runs next. It is also the second of the two changes counted.
    CursorLocker::SetNewPreference(true);
    EXPECT_EQ(changes, 2);
    CursorLocker::OnPreferencesChanged.Remove(id);
}

}  // namespace
