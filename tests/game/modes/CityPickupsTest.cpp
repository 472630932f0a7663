// The city's collector, play zone and parking spots, in process on the shipped level: the
// twelve rings make a whole run whose time lands under "CtimeHS" + level, a car left standing
// past the outer roads is put back at the start, and a car parked in a spot fills the
// on-screen bar until the spot is done.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/RunReport.h"
#include "engine/core/Transform.h"
#include "game/modes/CollectObject.h"
#include "game/modes/CollectorManager.h"
#include "game/modes/POIScreen.h"
#include "game/modes/PlayZoneManager.h"
#include "game/modes/TriggerPOI.h"
#include "tests/game/damage/LevelRig.h"

namespace {

using engine::Vec3;

class CityPickups : public leveltest::LevelRig {
protected:
    void SetUp() override { Load("city"); }
};

TEST_F(CityPickups, TwelveRingsAStayOutsideAndAParkedSpot) {
    engine::LogCapture log;
    CollectorManager* collector = CollectorManager::Instance.Get();
    ASSERT_NE(collector, nullptr);
    ASSERT_EQ(collector->PickupCount(), 12);
    const Vec3 start = car->RB()->position();
    for (int i = 0; i < 12; ++i) {
        const engine::Transform* ring =
            collector->_collectObjects[static_cast<size_t>(i)]->transform();
        Place({ring->position().x, 0.6f, ring->position().z}, ring->eulerAngles().y);
        Run(0.3f);
        ASSERT_EQ(collector->collectedCount, i + 1) << "ring " << i;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Collected All"), 1);
    const std::string key = "CtimeHS" + std::to_string(collector->LevelNumber());
    EXPECT_TRUE(engine::Prefs::HasKey(key));
    EXPECT_NEAR(engine::Prefs::GetFloat(key), collector->RunTime(), 1e-4f);
    nlohmann::json report;
    engine::RunReport::Fill(report);
    EXPECT_EQ(report["modes"]["collector"]["collected"], 12);

    // Out on the verge past the outer road: put back near the start.
    PlayZoneManager* zone = PlayZoneManager::Instance.Get();
    ASSERT_NE(zone, nullptr);
    Place({zone->maxX + 2.0f, 0.6f, 0.0f}, 90.0f);
    Run(8.5f);
    EXPECT_EQ(zone->Respawns(), 1);
    EXPECT_LT((car->RB()->position() - start).Magnitude(), 3.5f);

    // The first parking spot, with the bar on screen.
    TriggerPOI* spot = TriggerPOI::All().front().Get();
    ASSERT_EQ(spot->_animationType, TriggerPOI::AnimationType::UI);
    Place({spot->transform()->position().x, 0.6f, spot->transform()->position().z},
          spot->transform()->eulerAngles().y);
    Run(1.5f);
    EXPECT_NEAR(POIScreen::ShownProgress(), 0.5f, 0.05f);
    Run(2.0f);
    EXPECT_TRUE(spot->IsDone());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Done"), 1);
}

}  // namespace
