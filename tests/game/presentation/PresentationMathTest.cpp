// The arithmetic of the car's sounds, effects and driving panel: hit strength bands, scraping,
// tyres, engine cross-fades, smoke levels, the streak accumulator, figures and the diagram.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Layers.h"
#include "game/presentation/EffectsMath.h"
#include "game/presentation/HudMath.h"
#include "game/presentation/SoundMix.h"

namespace {

using namespace Vexa;

// A band with this upper bound has no end to divide by, so the default divider passed in is used:
// a hit of 15 gives 15 / 20 = 0.75.
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(SoundMix, HitStrengthBandsChooseTheClipAndItsDivider) {
    engine::AudioClip light, heavy, fallback;
    std::vector<ColissionEvent> events(2);
    events[0].Clip = &light;
    events[0].CollisionMask = engine::LayerMask(1 << 8);
    events[0].MinMagnitudeCollision = 5.0f;
    events[0].MaxMagnitudeCollision = 15.0f;
    events[1].Clip = &heavy;
    // This mask takes in layer 8 too, so a hit of 10 there fits both events. The light clip is
    // expected: the earlier match in the list wins.
    events[1].CollisionMask = engine::LayerMask::Everything();
    events[1].MinMagnitudeCollision = 5.0f;
    events[1].MaxMagnitudeCollision = kInf;

    struct Case {
        int layer;
        float m;
        engine::AudioClip* clip;
        float volume;
    } cases[] = {
        {8, 10.0f, &light, 10.0f / 15.0f},  // [5, 15), Volume 0: divided by the bound
        {8, 15.0f, &heavy, 0.75f},          // the upper bound is outside: next event, open-ended
        {0, 10.0f, &heavy, 0.5f},           // another layer: the open event, divider 20
        {8, 2.0f, &fallback, 0.1f},         // below every band: the default clip and divider
    };
    for (const Case& c : cases) {
        // The choice carries a divider, not a volume, so ChooseEvent and HitVolume are checked as
        // a pair.
        const SoundMix::Choice choice =
            SoundMix::ChooseEvent(events, c.layer, c.m, &fallback, 20.0f);
        EXPECT_EQ(choice.clip, c.clip) << c.m;
        EXPECT_NEAR(SoundMix::HitVolume(c.m, choice.divider), c.volume, 1e-5f) << c.m;
    }
    // A Volume scales the divider; a divider above 40 counts as 40; a zero divider is no crash.
    events[0].Volume = 2.0f;
    // The bound 15 times the Volume 2 gives 30, where a Volume of 0 left the plain 15.
    EXPECT_FLOAT_EQ(SoundMix::ChooseEvent(events, 8, 10.0f, &fallback, 20.0f).divider, 30.0f);
    EXPECT_FLOAT_EQ(SoundMix::HitVolume(30.0f, 100.0f), 0.75f);
    // With nothing to divide by, a real hit plays at full volume and a hit of zero stays silent,
    // so 0 / 0 does not become NaN.
    EXPECT_FLOAT_EQ(SoundMix::HitVolume(3.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(SoundMix::HitVolume(0.0f, 0.0f), 0.0f);
}

TEST(SoundMix, ScrapingPitchAndFade) {
    EXPECT_FLOAT_EQ(SoundMix::ScrapePitch(20.0f), 0.9f);
    EXPECT_FLOAT_EQ(SoundMix::ScrapeVolume(20.0f, 0.0f, 0.5f), 0.25f);
    // Halfway through the fade half the level is left: 0.25 * (1 - 0.25 / 0.5) = 0.125. Past the
    // end, at 0.51, it stops at zero instead of going negative.
    EXPECT_FLOAT_EQ(SoundMix::ScrapeVolume(20.0f, 0.25f, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(SoundMix::ScrapeVolume(20.0f, 0.51f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(SoundMix::ScrapeVolume(20.0f, 0.1f, 0.0f), 0.0f);  // no fade time: silent
    EXPECT_FLOAT_EQ(SoundMix::ScrapePitch(100.0f), 1.2f);              // speed factor clamps
}

TEST(SoundMix, TyreSkidLevelAndSmoothApproach) {
    // The slip limit belongs to the skid: 0.9 skids, 0.89 still rolls.
    const SoundMix::TyreLevel skid = SoundMix::Tyre(0.9f, 10.0f);
    EXPECT_TRUE(skid.skid);
    EXPECT_NEAR(skid.level, 0.4f, 1e-6f);
    const SoundMix::TyreLevel roll = SoundMix::Tyre(0.89f, 15.0f);
    EXPECT_FALSE(roll.skid);
    EXPECT_FLOAT_EQ(roll.level, 0.5f);
    // Ten times the frame time per frame: 1/60 s moves a sixth of the way, never past.
    float v = 0.0f;
    // A step covers a sixth of what is left, so the first, from 0 to 0.167, is the largest. After
    // 30 frames (5/6)^30, about 0.004, is still missing, which keeps v below 1.
    for (int i = 0; i < 30; ++i) {
        const float next = SoundMix::TyreVolumeStep(v, 1.0f, 1.0f / 60.0f);
        EXPECT_GT(next, v);
        EXPECT_LE(next - v, 1.0f / 6.0f + 1e-6f);
        v = next;
    }
    EXPECT_LT(v, 1.0f);
    EXPECT_FLOAT_EQ(SoundMix::TyreVolumeStep(0.2f, 1.0f, 1.0f), 1.0f);  // a long frame lands on it
}

TEST(SoundMix, EngineLoopsCrossFadeByRevolutions) {
    const std::array<float, 3> three{0.3f, 0.6f, 1.0f};
    // The loops overlap. At 0.45 the first is half faded, (0.45 - 0.3) / (0.6 - 0.3) = 0.5, the
    // second is at full volume and the third is already coming in, so the volumes need not add up
    // to 1.
    EXPECT_NEAR(SoundMix::EngineLoopVolume(0, 0.45f, three), 0.5f, 1e-5f);
    EXPECT_NEAR(SoundMix::EngineLoopVolume(1, 0.45f, three), 1.0f, 1e-5f);
    EXPECT_NEAR(SoundMix::EngineLoopVolume(2, 0.45f, three), 0.25f, 1e-5f);
    const std::array<float, 2> two{0.3f, 1.0f};
    EXPECT_NEAR(SoundMix::EngineLoopVolume(1, 0.2f, two), 0.5f, 1e-5f);
    EXPECT_NEAR(SoundMix::EngineLoopVolume(0, 0.2f, two), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(SoundMix::EngineLoopVolume(3, 0.2f, three), 0.0f);  // no such loop

    // Measured from the lower bound, not from zero: (3900 - 800) / (7000 - 800) = 0.5.
    EXPECT_FLOAT_EQ(SoundMix::EngineFraction(3900.0f, 800.0f, 7000.0f), 0.5f);
    EXPECT_FLOAT_EQ(SoundMix::EngineFraction(9000.0f, 800.0f, 7000.0f), 1.0f);
    EXPECT_FLOAT_EQ(SoundMix::EngineFraction(3000.0f, 800.0f, 800.0f), 0.0f);  // empty range
    EXPECT_FLOAT_EQ(SoundMix::WindLevel(60.0f, 20.0f, 100.0f), 0.5f);
    EXPECT_FLOAT_EQ(SoundMix::WindLevel(60.0f, 50.0f, 50.0f), 0.0f);
}

// The 75 smoke gives way to the 50 one at exactly 0.5, but the 50 smoke stays on when the 25 one
// joins it. The three bounds are exact in a float, so the cases on them do not hang on rounding.
TEST(EffectsMath, EngineSmokeLevels) {
    struct Case {
        float h;
        bool s75, s50, s25;
    } cases[] = {
        {1.0f, false, false, false}, {0.76f, false, false, false}, {0.75f, true, false, false},
        {0.6f, true, false, false},  {0.5f, false, true, false},   {0.4f, false, true, false},
        {0.25f, false, true, true},  {0.2f, false, true, true},    {0.0f, false, true, true}};
    for (const Case& c : cases) {
        const EffectsMath::SmokeLevels s = EffectsMath::EngineSmoke(c.h);
        EXPECT_EQ(s.smoke75, c.s75) << c.h;
        EXPECT_EQ(s.smoke50, c.s50) << c.h;
        EXPECT_EQ(s.smoke25, c.s25) << c.h;
    }
}

TEST(EffectsMath, StreaksCarryTheFractionFromStepToStep) {
    float carried = 0.0f;
    int total = 0;
    // By the formula below, 25 would give 0.078 a step and 7 particles in 100 steps; a total of 0
    // shows that slow speeds are cut off. The carried fraction must stay 0 too, or the next count
    // would start ahead.
    for (int i = 0; i < 100; ++i) total += EffectsMath::StreakParticles(25.0f, 0.007f, carried);
    EXPECT_EQ(total, 0);
    EXPECT_FLOAT_EQ(carried, 0.0f);
    // 100 m/s: 100^0.75 * 0.007 = 0.221 a step, so one every four to five steps.
    std::vector<int> emittedAt;
    for (int i = 0; i < 100; ++i)
        if (EffectsMath::StreakParticles(100.0f, 0.007f, carried) > 0) emittedAt.push_back(i);
    // 99 steps add up to 21.9 and 100 to 22.1, so the last particle comes on the last step.
    // Without the carried fraction, 0.221 would round down to nothing at each step.
    EXPECT_EQ(emittedAt.size(), 22u);
    for (size_t k = 1; k < emittedAt.size(); ++k) {
        EXPECT_GE(emittedAt[k] - emittedAt[k - 1], 4);
        EXPECT_LE(emittedAt[k] - emittedAt[k - 1], 5);
    }
}

TEST(EffectsMath, TyreParticleShare) {
    // With the first flag set the share is 0.5 * 0.4 = 0.2. With it clear the third argument is
    // ignored: the 0 there does not silence the next case.
    EXPECT_FLOAT_EQ(EffectsMath::WheelParticleFactor(0.5f, true, 0.4f, false, 0.0f, 0.0f), 0.2f);
    // Speed-dependent grounds take the faster of the car and the tyre surface.
    EXPECT_FLOAT_EQ(EffectsMath::WheelParticleFactor(1.0f, false, 0.0f, true, 6.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(EffectsMath::WheelParticleFactor(1.0f, false, 0.0f, true, 90.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(EffectsMath::ParticleStartSize(0.9f, 2.0f), 1.8f);
    EXPECT_FLOAT_EQ(EffectsMath::ParticleStartSize(0.0f, 3.0f), 1.0f);
}

// 12.5 and 13.5 are exact in a float, so they are true ties and go to the even neighbour; rounding
// half up would show 13 for the first.
TEST(HudMath, FiguresRoundHalfToEvenAndGearsHaveTheirSigns) {
    struct Case {
        float kmh;
        const char* text;
    } cases[] = {{12.5f, "12"}, {13.5f, "14"}, {12.49f, "12"}, {0.4f, "0"}, {99.6f, "100"}};
    for (const Case& c : cases) EXPECT_EQ(HudMath::SpeedText(c.kmh), c.text) << c.kmh;
    EXPECT_EQ(HudMath::SpeedText(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(HudMath::GearText(-1), "-1");
    EXPECT_EQ(HudMath::GearText(0), "- ");
    EXPECT_EQ(HudMath::GearText(4), "4");
}

TEST(HudMath, RevBandsNearTheCutOff) {
    EXPECT_EQ(HudMath::RevBand(6800.0f, 7000.0f), RpmState::High);
    EXPECT_EQ(HudMath::RevBand(5600.0f, 7000.0f), RpmState::Medium);
    EXPECT_EQ(HudMath::RevBand(5500.0f, 7000.0f), RpmState::Low);
    EXPECT_FLOAT_EQ(HudMath::RpmFraction(3500.0f, 7000.0f), 0.5f);
    EXPECT_FLOAT_EQ(HudMath::RpmFraction(3500.0f, 0.0f), 0.0f);  // no maximum: the needle rests
}

TEST(HudMath, PartTintsAndTheDiagramLayout) {
    const engine::Color full(0, 1, 0), high(1, 1, 0), low(1, 0, 0), dead(0.2f, 0, 0);
    EXPECT_EQ(HudMath::PartTint(1.0f, full, high, low, dead), full);
    // Midway between high and low, so green is 0.5 and red stays at 1.
    const engine::Color half = HudMath::PartTint(0.5f, full, high, low, dead);
    EXPECT_FLOAT_EQ(half.r, 1.0f);
    EXPECT_FLOAT_EQ(half.g, 0.5f);
    EXPECT_EQ(HudMath::PartTint(0.0f, full, high, low, dead), dead);

    const std::vector<engine::Vec3> wheels{
        {-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
    const auto marks = HudMath::DiagramLayout(wheels, 20.0f);
    ASSERT_EQ(marks.size(), 4u);
    // Sideways x stays x and forward z becomes y. The wheels lie sqrt(0.8^2 + 1.3^2) = 1.526 from
    // the centre, so a radius of 20 scales them by 13.10: 0.8 gives 10.48 and 1.3 gives 17.03.
    EXPECT_NEAR(marks[0].x, -10.48f, 0.01f);
    EXPECT_NEAR(marks[0].y, 17.03f, 0.01f);
    EXPECT_NEAR(marks[3].x, 10.48f, 0.01f);
    EXPECT_NEAR(marks[3].y, -17.03f, 0.01f);
    // Every wheel at the centre: the marks stay there instead of dividing by zero.
    const std::vector<engine::Vec3> centred(3, engine::Vec3());
    for (const engine::Vec2& m : HudMath::DiagramLayout(centred, 20.0f)) {
        EXPECT_FLOAT_EQ(m.x, 0.0f);
        EXPECT_FLOAT_EQ(m.y, 0.0f);
    }
}

}  // namespace
