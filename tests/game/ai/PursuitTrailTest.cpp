// The chased car's trail: crumbs every 2 m, a pursuer that only moves on along it, the
// steering point measured along the bends, and old crumbs dropped past the limit.
#include <gtest/gtest.h>

#include "game/ai/PursuitTrail.h"

namespace {

using engine::Vec3;
using Vexa::PursuitTrail;

// An L: 20 m north, then 20 m east, recorded every 0.5 m.
PursuitTrail CornerTrail() {
    PursuitTrail t;
    for (float z = 0; z <= 20.0f; z += 0.5f) t.Record(Vec3(0, 0, z));
    for (float x = 0.5f; x <= 20.0f; x += 0.5f) t.Record(Vec3(x, 0, 20));
    return t;
}

TEST(PursuitTrail, KeepsCrumbsApartAndSteersAlongTheBend) {
    PursuitTrail t = CornerTrail();
    EXPECT_EQ(t.Size(), 21u);  // 0, 2, ... 20 north, then 2 ... 20 east
    EXPECT_EQ(t.PointAhead(5.0f, Vec3()), Vec3(0, 0, 5));
    // A pursuer near the corner: 6 m on is round it, not through the block.
    t.Advance(Vec3(0.5f, 0, 17.8f));
    EXPECT_EQ(t.Current(), 9u);
    const Vec3 p = t.PointAhead(6.0f, Vec3());
    EXPECT_NEAR(p.x, 4.0f, 1e-4f);
    EXPECT_NEAR(p.z, 20.0f, 1e-4f);
    // Past the newest crumb the point stays at the target's last place.
    EXPECT_EQ(t.PointAhead(500.0f, Vec3()), Vec3(20, 0, 20));
}

TEST(PursuitTrail, NeverStepsBackAndDropsTheOldestHalfPastTheLimit) {
    PursuitTrail t = CornerTrail();
    t.Advance(Vec3(10, 0, 20));
    const size_t at = t.Current();
    t.Advance(Vec3(0, 0, 0));  // the pursuer thrown back to the start
    EXPECT_EQ(t.Current(), at);
    // Empty: the fallback.
    PursuitTrail none;
    EXPECT_EQ(none.PointAhead(3.0f, Vec3(1, 2, 3)), Vec3(1, 2, 3));
    // A long straight run: the limit holds and the current crumb moves with the drop.
    PursuitTrail run;
    for (int k = 0; k < 300; ++k) run.Record(Vec3(0, 0, 2.0f * k));
    run.Advance(Vec3(0, 0, 20.0f));
    EXPECT_EQ(run.Current(), 10u);
    for (int k = 300; k < 401; ++k) run.Record(Vec3(0, 0, 2.0f * k));
    EXPECT_EQ(run.Size(), PursuitTrail::kMaxCrumbs / 2 + 1);
    EXPECT_EQ(run.Current(), 0u);
    EXPECT_EQ(run.PointAhead(0.0f, Vec3()), Vec3(0, 0, 400));
}

}  // namespace
