/*
 * Pins the number stream behind Random bit for bit, then checks what is built on it: float and
 * integer ranges, points in a disc, in a ball and on a sphere, and last the separate PerlinNoise
 * function. Exact tests set a seed or a raw state and compare results with ==. Statistical tests
 * draw many samples from a fixed seed, so their outcome repeats from run to run and the tolerances
 * need no retries. A change in how many draws a call uses can therefore break stream expectations
 * even when each single value is still valid.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

// ---- Random ----

// Outputs of xoshiro128** from the published algorithm, computed with a separate Python
// implementation. They pin the generator so saved seeds keep meaning the same thing.
TEST(Random, GeneratorMatchesReferenceOutputs) {
    RandomGenerator rng;
    rng.SetState({{1, 2, 3, 4}});
    // The first two outputs can be checked by hand. The output is rotl(s1 * 5, 7) * 9, so s1 = 2
    // gives 10, then 1280, then 11520 = 0x2d00. The state step then turns s1 into 2 ^ (3 ^ 1) = 0,
    // which makes the second output 0.
    const std::array<uint32_t, 6> fromState{0x2d00u,    0x0u,        0x5a7080u,
                                            0x4389d80u, 0x79199d9bu, 0x61963b24u};
    for (uint32_t expected : fromState) EXPECT_EQ(rng.NextUInt(), expected);

    // Seeding goes through splitmix32.
    rng.InitState(42);
    const std::array<uint32_t, 4> fromSeed{0xa91e1cacu, 0x207b36e9u, 0x1c987ffau, 0xd09fde9eu};
    for (uint32_t expected : fromSeed) EXPECT_EQ(rng.NextUInt(), expected);
}

TEST(Random, GlobalStreamRepeatsForASeedAndMatchesAnInstance) {
    // Takes the five kinds of call as parameters so that the static interface and an instance run
    // exactly the same sequence. The order matters because draws advance one shared stream. Each
    // round adds 8 floats, so a run yields 400.
    auto draw = [](auto&& value, auto&& rangeF, auto&& rangeI, auto&& circle, auto&& sphere) {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(value());
            out.push_back(rangeF(-3.0f, 8.0f));
            // Integers this small convert to float exactly, so equality on the vector still
            // compares the integers themselves.
            out.push_back(static_cast<float>(rangeI(-100, 100)));
            float x, y, z;
            circle(x, y);
            out.insert(out.end(), {x, y});
            sphere(x, y, z);
            out.insert(out.end(), {x, y, z});
        }
        return out;
    };
    auto global = [&] {
        return draw([] { return Random::Value(); },
                    [](float a, float b) { return Random::Range(a, b); },
                    [](int a, int b) { return Random::Range(a, b); },
                    [](float& x, float& y) { Random::InsideUnitCircle(x, y); },
                    [](float& x, float& y, float& z) { Random::OnUnitSphere(x, y, z); });
    };
    Random::InitState(7);
    const std::vector<float> first = global();
    // The global stream keeps its position between calls, so it has to be seeded again before the
    // sequence can repeat.
    Random::InitState(7);
    EXPECT_EQ(global(), first);

    // Seeding through the constructor has to land on the same state as InitState with the same
    // number.
    RandomGenerator rng(7);
    EXPECT_EQ(draw([&] { return rng.Value(); }, [&](float a, float b) { return rng.Range(a, b); },
                   [&](int a, int b) { return rng.Range(a, b); },
                   [&](float& x, float& y) { rng.InsideUnitCircle(x, y); },
                   [&](float& x, float& y, float& z) { rng.OnUnitSphere(x, y, z); }),
              first);

    Random::InitState(8);
    EXPECT_NE(global(), first);
}

TEST(Random, StateSaveAndRestoreReplaysTheStream) {
    RandomGenerator rng(123);
    // Moves one step past the seeded state, so the save happens in the middle of a stream.
    rng.NextUInt();
    const RandomGenerator::State saved = rng.GetState();
    std::vector<uint32_t> a, b;
    for (int i = 0; i < 10; ++i) a.push_back(rng.NextUInt());
    rng.SetState(saved);
    for (int i = 0; i < 10; ++i) b.push_back(rng.NextUInt());
    EXPECT_EQ(a, b);

    EXPECT_EQ(RandomGenerator().GetState(),
              RandomGenerator(RandomGenerator::kDefaultSeed).GetState());

    LogCapture log;
    // A state of four zeros is a fixed point of xoshiro: shifts, rotations and XORs keep it zero
    // and each output would be 0. SetState must report it once and leave some other state in
    // place.
    rng.SetState(RandomGenerator::State{});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(rng.GetState(), RandomGenerator::State{});
}

// Raw states whose next output is exactly 0 and exactly 0xffffffff (solved by inverting the
// output function), so both ends of the float mappings can be hit on purpose.
constexpr RandomGenerator::State kNextIsZero{{1, 0, 0, 0}};
// With s1 = 0x831c71c7, times 5 is 0x8f8e38e3 in 32 bits, rotated left by 7 it is 0xc71c71c7, and
// times 9 it wraps to 0xffffffff. The zero case works because the output depends on s1 alone.
constexpr RandomGenerator::State kNextIsAllOnes{{0, 0x831c71c7u, 0, 0}};

TEST(Random, FloatMappingsIncludeBothEnds) {
    EXPECT_EQ(RandomGenerator::ToUnitFloat(0), 0.0f);
    EXPECT_EQ(RandomGenerator::ToUnitFloat(0xffffffffu), 1.0f);
    // 0x100 / 2^32 is 2^-24, the spacing of floats just below 1, so inputs this far from the
    // extremes must not collapse onto 0 or 1.
    EXPECT_GT(RandomGenerator::ToUnitFloat(0x100u), 0.0f);
    EXPECT_LT(RandomGenerator::ToUnitFloat(0xfffffeffu), 1.0f);

    RandomGenerator rng;
    struct Case {
        float min, max;
    };
    // These pairs catch a plain min + t * (max - min). For -1e30 and 3 the difference rounds to
    // 1e30, so t = 1 would give 0 instead of 3. The reversed pair 9, -4 shows that a zero draw
    // returns the first argument, not the smaller one.
    for (Case c : {Case{2.5f, 7.25f}, Case{-1e30f, 3.0f}, Case{0.1f, 0.3f}, Case{9.0f, -4.0f}}) {
        rng.SetState(kNextIsZero);
        EXPECT_EQ(rng.Range(c.min, c.max), c.min);
        // The state is set again before each call because the previous Range has already advanced
        // it.
        rng.SetState(kNextIsAllOnes);
        EXPECT_EQ(rng.Range(c.min, c.max), c.max);
    }
}

TEST(Random, FloatRangesStayInsideAndCoverTheInterval) {
    RandomGenerator rng(99);
    double sum = 0.0;
    float lo = 1.0f, hi = 0.0f;
    constexpr int kN = 100000;
    for (int i = 0; i < kN; ++i) {
        const float v = rng.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // The width of this interval, 2 * FLT_MAX, overflows to infinity in float, so the result
        // must be formed without computing that width directly.
        const float r = rng.Range(-FLT_MAX, FLT_MAX);
        ASSERT_TRUE(std::isfinite(r));
        const float s = rng.Range(5.0f, -5.0f);
        ASSERT_GE(s, -5.0f);
        ASSERT_LE(s, 5.0f);
    }
    // The standard error of the mean is about 0.289 / sqrt(100000) = 0.0009, so 0.005 leaves more
    // than five of them.
    EXPECT_NEAR(sum / kN, 0.5, 0.005);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(rng.Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, IntRangeIsHalfOpenAndEmptyRangesReturnMin) {
    RandomGenerator rng(5);
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 10}, Case{-5, 5}, Case{3, 4}, Case{INT_MIN, INT_MAX}, Case{-7, -6}}) {
        bool sawMin = false, sawLast = false;
        for (int i = 0; i < 2000; ++i) {
            const int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            sawMin |= v == c.min;
            sawLast |= v == c.max - 1;
        }
        // Both ends can be expected in 2000 draws just for narrow spans; with 10 values the chance
        // of missing one is 0.9^2000. The subtraction is widened because INT_MAX - INT_MIN does
        // not fit in an int.
        if (static_cast<int64_t>(c.max) - c.min <= 10) {
            EXPECT_TRUE(sawMin && sawLast) << c.min << ".." << c.max;
        }
    }
    // Equal or reversed bounds hold no value to draw, so the first argument comes back, even at
    // INT_MAX.
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(7, 3), 7);
    EXPECT_EQ(rng.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, IntRangeIsUnbiased) {
    RandomGenerator rng(11);
    // Ten buckets: chi-square with 9 degrees of freedom stays well under 30.
    std::array<int, 10> counts{};
    constexpr int kN = 100000;
    for (int i = 0; i < kN; ++i) ++counts[static_cast<std::size_t>(rng.Range(0, 10))];
    double chi2 = 0.0;
    for (int c : counts) chi2 += (c - kN / 10.0) * (c - kN / 10.0) / (kN / 10.0);
    EXPECT_LT(chi2, 30.0);

    // A span of 3 * 2^30: reducing a 32-bit draw modulo the span would put half of all
    // results in the first third.
    const int min = INT_MIN;
    // Worked out in 64 bits because 3 * 2^30 exceeds INT_MAX; the sum, 1073741824, fits in an int
    // again.
    const int max = static_cast<int>(static_cast<int64_t>(INT_MIN) + 3 * (int64_t{1} << 30));
    const int64_t third = int64_t{1} << 30;
    int low = 0;
    // The offset from min can reach 3 * 2^30 - 1, hence the 64-bit subtraction. The comparison is
    // evaluated before +=, so each hit adds 1.
    for (int i = 0; i < kN; ++i) low += rng.Range(min, max) - static_cast<int64_t>(min) < third;
    EXPECT_NEAR(static_cast<double>(low) / kN, 1.0 / 3.0, 0.01);
}

TEST(Random, CircleAndSpherePointsAreUniform) {
    RandomGenerator rng(2024);
    constexpr int kN = 40000;
    double mx = 0, my = 0, mz = 0;
    int innerDisc = 0, innerBall = 0, upper = 0;
    for (int i = 0; i < kN; ++i) {
        float x, y, z;
        rng.InsideUnitCircle(x, y);
        ASSERT_LE(x * x + y * y, 1.0f);
        // Compares squared lengths: 0.25 is radius 0.5. This fraction exposes a radius drawn
        // uniformly, which would put half of the points here instead of a quarter.
        innerDisc += x * x + y * y <= 0.25f;
        mx += x;
        my += y;

        rng.InsideUnitSphere(x, y, z);
        ASSERT_LE(x * x + y * y + z * z, 1.0f);
        innerBall += x * x + y * y + z * z <= 0.25f;

        rng.OnUnitSphere(x, y, z);
        ASSERT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0f, 1e-6f);
        upper += z > 0.0f;
        mz += z;
    }
    // Area / volume fractions inside radius 0.5: 1/4 and 1/8.
    EXPECT_NEAR(static_cast<double>(innerDisc) / kN, 0.25, 0.01);
    EXPECT_NEAR(static_cast<double>(innerBall) / kN, 0.125, 0.01);
    EXPECT_NEAR(static_cast<double>(upper) / kN, 0.5, 0.01);
    // Centred means catch a lopsided distribution that still has the right radial fractions.
    EXPECT_NEAR(mx / kN, 0.0, 0.01);
    EXPECT_NEAR(my / kN, 0.0, 0.01);
    EXPECT_NEAR(mz / kN, 0.0, 0.01);
}

// ---- PerlinNoise ----

TEST(PerlinNoise, IsHalfOnLatticePointsAndForNonFiniteInput) {
    struct P {
        float x, y;
    };
    // At whole coordinates the offset to the nearest corner is zero, so its gradient adds nothing
    // and the noise sits at its midpoint. The values around 3e9 lie beyond the range of int, where
    // a direct cast of the coordinate would be undefined.
    for (P p : {P{0, 0}, P{3, -7}, P{-256, 1000}, P{255, 255}, P{1e6f, -1e6f}, P{-3e9f, 5e9f}}) {
        EXPECT_EQ(PerlinNoise(p.x, p.y), 0.5f) << p.x << ", " << p.y;
    }
    EXPECT_EQ(PerlinNoise(NAN, 1.5f), 0.5f);
    EXPECT_EQ(PerlinNoise(0.5f, INFINITY), 0.5f);
}

TEST(PerlinNoise, StaysInUnitRangeAndActuallyVaries) {
    float lo = 1.0f, hi = 0.0f;
    double sum = 0.0;
    int n = 0;
    for (int i = 0; i < 300; ++i) {
        for (int j = 0; j < 300; ++j) {
            const float v = PerlinNoise(i * 0.173f - 20.0f, j * 0.219f + 3.0f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += v;
            ++n;
        }
    }
    // A function that returned 0.5 everywhere would pass the bounds and the mean; the two extremes
    // rule that out.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    EXPECT_NEAR(sum / n, 0.5, 0.03);
    EXPECT_EQ(PerlinNoise(12.34f, 56.78f), PerlinNoise(12.34f, 56.78f));
}

TEST(PerlinNoise, RepeatsEvery256UnitsAndNotSooner) {
    // Offsets with few mantissa bits survive +-256 exactly, so tiling must be exact there.
    for (float x = -3.0f; x < 3.0f; x += 0.375f) {
        // Steps of 3/8 and 5/16 are sums of powers of two, so the loop variables and the shifted
        // coordinates carry no rounding.
        for (float y = -2.0f; y < 2.0f; y += 0.3125f) {
            const float v = PerlinNoise(x, y);
            ASSERT_EQ(PerlinNoise(x + 256.0f, y), v);
            ASSERT_EQ(PerlinNoise(x, y - 256.0f), v);
            ASSERT_EQ(PerlinNoise(x - 512.0f, y + 768.0f), v);
        }
    }
    // Arbitrary points only lose rounding bits when shifted.
    EXPECT_NEAR(PerlinNoise(1.2345f + 256.0f, 7.891f), PerlinNoise(1.2345f, 7.891f), 1e-4f);

    for (float period : {16.0f, 32.0f, 64.0f, 128.0f}) {
        float maxDiff = 0.0f;
        // Starting at 0.25 and stepping by 0.5 stays off the lattice, where both samples would be
        // 0.5 and hide a difference. A shorter power-of-two period such as 8 would also show up
        // here, as it repeats at 16.
        for (float x = 0.25f; x < 8.0f; x += 0.5f) {
            maxDiff =
                std::max(maxDiff, std::abs(PerlinNoise(x + period, 0.75f) - PerlinNoise(x, 0.75f)));
        }
        EXPECT_GT(maxDiff, 0.05f) << "looks periodic every " << period;
    }
}

TEST(PerlinNoise, IsSmoothAcrossCellBorders) {
    // Both the value and the slope must be continuous where cells meet; linear blending
    // between corners would leave a kink in the slope there.
    constexpr float h = 1e-3f;
    for (float y : {0.3f, 1.7f, -4.45f}) {
        // Whole x values are the cell borders. Going through 0 and the negatives matters because
        // truncating instead of flooring would put -0.001 and 0.001 in the same cell.
        for (float x = -3.0f; x <= 3.0f; x += 1.0f) {
            const float left = PerlinNoise(x - h, y);
            const float mid = PerlinNoise(x, y);
            const float right = PerlinNoise(x + h, y);
            EXPECT_NEAR(left, mid, 5e-3f);
            EXPECT_NEAR(right, mid, 5e-3f);
            // One-sided differences estimate the slope in the cell on each side of the border; a
            // kink would show as a gap that does not shrink with h.
            const float slopeL = (mid - left) / h;
            const float slopeR = (right - mid) / h;
            EXPECT_NEAR(slopeL, slopeR, 0.05f) << "kink at x=" << x << " y=" << y;
        }
    }
}

}  // namespace
}  // namespace engine
