// A bus at its stop: the timetable opens the doors and folds the stop signs out, holds them
// for the dwell time, shuts them and opens them again; the bus's state follows what was asked,
// and its speed plays the four parts' animations faster.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Animator.h"
#include "engine/render/components/TriggeredPose.h"
#include "game/world/BusControl.h"
#include "game/world/BusStop.h"

namespace {

class BusAtItsStop : public ::testing::Test {
protected:
    BusAtItsStop() { engine::Time::Reset(); }
    ~BusAtItsStop() override { engine::Time::Reset(); }

    // A bus whose two doors and two stop signs swing 90 degrees in 0.5 s at speed 1.
    BusControl* Bus(float speed, bool withStop) {
        engine::GameObject* go = engine::GameObject::Create("Bus");
        go->SetActive(false);
        auto* bus = go->AddComponent<BusControl>();
        bus->OpenCloseSpeed = speed;
        std::array<engine::Ref<engine::Animator>*, 4> slots = {&bus->Door1, &bus->Door2,
                                                               &bus->StopSign1, &bus->StopSign3};
        for (engine::Ref<engine::Animator>* slot : slots) {
            engine::GameObject* part = engine::GameObject::Create("Part", go->transform());
            *slot = part->AddComponent<engine::Animator>();
            auto* pose = part->AddComponent<engine::TriggeredPose>();
            pose->rotationOffset = {0.0f, 90.0f, 0.0f};
            pose->duration = 0.5f;
            poses.push_back(pose);
        }
        if (withStop) {
            auto* stop = go->AddComponent<BusStop>();
            stop->firstOpenSeconds = 1.0f;
            stop->dwellSeconds = 2.0f;
            stop->shutSeconds = 3.0f;
        }
        go->SetActive(true);
        return bus;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) rt.Frame(0.02f);
    }
    int PartsOpen() const {
        int open = 0;
        for (const engine::TriggeredPose* p : poses) open += p->Progress() == 1.0f;
        return open;
    }
    engine::Runtime rt;
    std::vector<engine::TriggeredPose*> poses;
};

TEST_F(BusAtItsStop, TheTimetableOpensDwellsShutsAndOpensAgain) {
    BusControl* bus = Bus(1.0f, true);
    const BusStop* stop = bus->GetComponent<BusStop>();
    // (time reached, open, stops so far, parts fully open)
    struct Mark {
        float at;
        bool open;
        int stops;
        int partsOpen;
    };
    float now = 0.0f;
    for (const Mark m :
         {Mark{0.9f, false, 0, 0}, Mark{1.7f, true, 1, 4}, Mark{2.9f, true, 1, 4},
          Mark{3.7f, false, 1, 0}, Mark{5.9f, false, 1, 0}, Mark{6.7f, true, 2, 4}}) {
        Run(m.at - now);
        now = m.at;
        SCOPED_TRACE(now);
        EXPECT_EQ(bus->isOpen, m.open);
        EXPECT_EQ(stop->Stops(), m.stops);
        EXPECT_EQ(PartsOpen(), m.partsOpen);
    }
}

TEST_F(BusAtItsStop, TheStateFollowsWhatWasAskedAndTheSpeedPlaysThePartsFaster) {
    BusControl* bus = Bus(2.0f, false);
    EXPECT_FLOAT_EQ(bus->Door1->speed, 2.0f);
    bus->Open(true);
    bus->Open(true);
    EXPECT_TRUE(bus->isOpen) << "opening an open bus leaves it open";
    Run(0.26f);
    EXPECT_EQ(PartsOpen(), 4) << "0.5 s at twice the speed";
    bus->ToggleDoor();
    EXPECT_FALSE(bus->isOpen);
    Run(0.26f);
    EXPECT_EQ(PartsOpen(), 0);

    engine::LogCapture log;
    BusControl* stuck = Bus(0.0f, false);
    EXPECT_TRUE(log.Contains("OpenCloseSpeed"));
    EXPECT_FLOAT_EQ(stuck->StopSign3->speed, 1.0f) << "a stopped bus would never open";
}

}  // namespace
