// The play zone of the shipped yard, its box pulled in so the car can stand outside it on the
// yard floor: a car that stays out sees 5, 4, 3, 2, 1, 0, each once, at the usual frame time
// and at a slow one, and is put back within 2 m of the respawn point at rest; a car back after
// 3 s hides the panel; initialising again while outside runs one countdown only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Text.h"
#include "game/modes/PlayZoneManager.h"
#include "tests/game/damage/LevelRig.h"

namespace {

using engine::Vec3;

class PlayZone : public leveltest::LevelRig {
protected:
    void SetUp() override {
        Load("yard");
        zone = PlayZoneManager::Instance.Get();
        ASSERT_NE(zone, nullptr);
        zone->maxZ = 0.0f;  // the north half of the yard is outside
    }
    void Outside() { Place({-10.0f, 0.6f, 20.0f}); }
    void Inside() { Place({-10.0f, 0.6f, -20.0f}); }
    // The figures shown since label `from`, without the "-" of a hidden panel.
    std::vector<std::string> Figures(size_t from = 0) const {
        std::vector<std::string> out;
        for (size_t i = from; i < zone->Labels().size(); ++i)
            if (zone->Labels()[i].text != "-") out.push_back(zone->Labels()[i].text);
        return out;
    }
    bool PanelUp() const {
        return zone->_mainContainer->IsShown() && !zone->_mainContainer->IsHiding();
    }

    PlayZoneManager* zone = nullptr;
    const std::vector<std::string> kAll{"5", "4", "3", "2", "1", "0"};
};

TEST_F(PlayZone, ACarThatStaysOutSeesEachSecondOnceAndIsPutBackAtRest) {
    for (const float dt : {1.0f / 60.0f, 0.045f}) {
        SCOPED_TRACE(dt);
        Inside();
        Run(2.5f, dt);
        const size_t from = zone->Labels().size();
        const int respawns = zone->Respawns();
        Outside();
        const float left = engine::Time::time();
        float noticed = -1.0f, back = -1.0f;
        while (engine::Time::time() - left < 10.0f) {
            Step(dt);
            if (noticed < 0 && zone->IsCountingDown()) noticed = engine::Time::time();
            if (zone->Respawns() > respawns) {
                back = engine::Time::time();
                break;
            }
        }
        ASSERT_GT(noticed, 0.0f);
        EXPECT_LE(noticed - left, 2.0f + dt);
        ASSERT_GT(back, 0.0f);
        EXPECT_NEAR(back - noticed, 6.0f, dt + 1e-3f);
        EXPECT_EQ(Figures(from), kAll);
        // Each figure a second after the one before.
        const auto& labels = zone->Labels();
        for (size_t i = from + 1; i + 1 < labels.size(); ++i)
            EXPECT_NEAR(labels[i].t - labels[i - 1].t, 1.0f, dt + 1e-3f) << labels[i].text;
        EXPECT_EQ(labels.back().text, "-");
        EXPECT_EQ(zone->_timeLeftT->text, "-");
        const Vec3 p = car->RB()->position();
        const Vec3 r = zone->_resetToTransfromPos->position();
        EXPECT_LE(std::abs(p.x - r.x), 2.0f);
        EXPECT_LE(std::abs(p.z - r.z), 2.0f);
        EXPECT_LT(car->RB()->velocity().Magnitude(), 0.01f);
        EXPECT_TRUE(zone->PlayerInside());
        Step(dt);
        EXPECT_FALSE(PanelUp());
    }
}

TEST_F(PlayZone, ACarBackAfterThreeSecondsHidesThePanel) {
    Outside();
    Run(2.1f);
    ASSERT_TRUE(zone->IsCountingDown());
    EXPECT_TRUE(PanelUp());
    Run(3.0f);
    EXPECT_EQ(Figures(), (std::vector<std::string>{"5", "4", "3", "2"}));
    Inside();
    Run(0.2f);
    EXPECT_FALSE(zone->IsCountingDown());
    EXPECT_EQ(zone->_timeLeftT->text, "-");
    EXPECT_FALSE(PanelUp());
    Run(5.0f);
    EXPECT_EQ(zone->Respawns(), 0);
}

// A repair or a car change initialises the mechanics again while the car may be outside.
TEST_F(PlayZone, InitialisingAgainWhileOutsideRunsOneCountdown) {
    Outside();
    Run(4.5f);
    ASSERT_TRUE(zone->IsCountingDown());
    const size_t from = zone->Labels().size();
    zone->InitializeFor(car);
    Run(6.5f);
    EXPECT_EQ(Figures(from), kAll);
    EXPECT_EQ(zone->Respawns(), 1);

    // Initialised again with the car inside, the panel goes.
    Outside();
    Run(2.5f);
    ASSERT_TRUE(zone->IsCountingDown());
    Inside();
    zone->InitializeFor(car);
    EXPECT_FALSE(zone->IsCountingDown());
    EXPECT_EQ(zone->_timeLeftT->text, "-");
    Step();
    EXPECT_FALSE(PanelUp());
}

TEST_F(PlayZone, WithoutARespawnPointItSaysSoOnceAndLeavesTheCarAlone) {
    engine::LogCapture log;
    zone->_resetToTransfromPos = nullptr;
    Outside();
    Run(9.0f);
    Run(9.0f);
    EXPECT_EQ(zone->Respawns(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no respawn point"), 1);
    EXPECT_FALSE(zone->PlayerInside());
}

}  // namespace
