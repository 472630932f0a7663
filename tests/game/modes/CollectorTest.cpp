// The collector in the shipped yard: the player's car driven through the six rings starts the
// clock with the first and ends the run with the last ("Collected All", every ring back, the
// best time kept), driving on out of the last ring starts no new run, only the player's car
// collects, and a level without rings shows 0/0 and never starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Spawn.h"
#include "engine/core/Transform.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/modes/CollectObject.h"
#include "game/modes/CollectorManager.h"
#include "game/modes/CollectorPlayer.h"
#include "tests/game/damage/LevelRig.h"

namespace {

using engine::Vec3;

class Collector : public leveltest::LevelRig {
protected:
    void SetUp() override {
        Load("yard");
        manager = CollectorManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->PickupCount(), 6);
    }
    CollectObject* Ring(int i) const {
        return manager->_collectObjects[static_cast<size_t>(i)].Get();
    }
    // Drives `who` into ring i (put at rest in it) and out again.
    void ThroughRing(int i, float stay = 0.1f) {
        const Vec3 at = Ring(i)->transform()->position();
        Place({at.x, 0.6f, at.z}, Ring(i)->transform()->eulerAngles().y);
        Run(stay);
        Away();
    }
    void Away() {
        Place({0.0f, 0.6f, -45.0f});
        Run(0.1f);
    }
    std::string Count() const { return manager->_collectedT->text; }
    bool AllBack() const {
        for (int i = 0; i < manager->PickupCount(); ++i)
            if (!Ring(i)->gameObject()->activeSelf() || !Ring(i)->canBeUsed) return false;
        return true;
    }

    CollectorManager* manager = nullptr;
};

TEST_F(Collector, AllSixRingsEndTheRunPutEveryRingBackAndKeepTheBestTime) {
    engine::LogCapture log;
    EXPECT_EQ(Count(), "0/6");
    EXPECT_EQ(manager->_timeT->text, "--:--:--");
    ThroughRing(0);
    EXPECT_TRUE(manager->mechanicStarted);
    EXPECT_FALSE(Ring(0)->gameObject()->activeSelf());
    EXPECT_EQ(Count(), "1/6");
    EXPECT_TRUE(manager->_mainContainer->IsShown());
    for (int i = 1; i < 5; ++i) ThroughRing(i, 0.4f);
    EXPECT_EQ(Count(), "5/6");
    EXPECT_NE(manager->_timeT->text, "--:--:--");
    // The last ring: the car stays in it a while, then drives on.
    ThroughRing(5, 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Collected All"), 1);
    EXPECT_FALSE(manager->mechanicStarted);
    EXPECT_EQ(Count(), "6/6");
    EXPECT_TRUE(AllBack());
    EXPECT_FLOAT_EQ(manager->collectStartTime, -1.0f);
    const float first = manager->RunTime();
    EXPECT_GT(first, 2.0f);
    EXPECT_FLOAT_EQ(CollectorManager::GetBestTime(manager->LevelNumber()), first);
    EXPECT_TRUE(engine::Prefs::HasKey("CtimeHS" + std::to_string(manager->LevelNumber())));

    // A slower second run keeps the first run's time.
    for (int i = 0; i < 6; ++i) ThroughRing(i, 0.8f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Collected All"), 2);
    EXPECT_GT(manager->RunTime(), first);
    EXPECT_FLOAT_EQ(CollectorManager::GetBestTime(manager->LevelNumber()), first);
}

TEST_F(Collector, OnlyThePlayersCarCollects) {
    auto* other = engine::Instantiate(engine::Assets::LoadTemplate("car_road"), Vec3(20, 0.6f, -45),
                                      engine::Quat());
    ASSERT_NE(other, nullptr);
    auto* otherCar = other->GetComponent<Vexa::CarController>();
    Step();
    manager->InitializeFor(otherCar);  // the player takes the other car
    EXPECT_EQ(car->GetComponent<CollectorPlayer>(), nullptr);
    EXPECT_NE(otherCar->GetComponent<CollectorPlayer>(), nullptr);
    ThroughRing(0);  // the car the player left
    EXPECT_EQ(Count(), "0/6");
    EXPECT_TRUE(Ring(0)->canBeUsed);
    car = otherCar;
    ThroughRing(0);
    EXPECT_EQ(Count(), "1/6");
}

TEST(CollectorAlone, ALevelWithoutPickupsShowsZeroOfZeroAndNeverStarts) {
    engine::Runtime rt;
    rt.BeginLoading();
    auto* go = engine::GameObject::Create("Collector");
    auto* label = engine::GameObject::Create("Count")->AddComponent<engine::Text>();
    auto* manager = go->AddComponent<CollectorManager>();
    manager->_collectedT = label;
    rt.FinishLoading({go, label->gameObject()});
    rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(manager->PickupCount(), 0);
    EXPECT_EQ(label->text, "0/0");
    EXPECT_FALSE(manager->mechanicStarted);
    EXPECT_FLOAT_EQ(manager->RunTime(), 0.0f);
}

}  // namespace
