/*
 * Supplies the comparison macros at the end, which expand to EXPECT_PRED_FORMAT3 and so call one
 * of the predicate functions with the argument texts and values. On failure a predicate formats
 * its operands with PrintToString, which finds the PrintTo overloads by argument-dependent lookup,
 * so these belong in namespace engine beside the math types. The macros spell out ::engine::test
 * so that they work from whichever namespace uses them.
 */
#pragma once
// Shared assertions for the math tests: tolerance comparisons that print both values, and a
// rotation comparison that looks at what a quaternion does rather than its raw components
// (q and -q are the same rotation).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Math.h"

namespace engine {

// Readable values in gtest failure messages.
inline void PrintTo(Vec2 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(Vec3 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Vec4 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
// The prefix tells a quaternion from a Vec4, which prints its four numbers bare.
inline void PrintTo(Quat q, std::ostream* os) {
    *os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* os) {
    *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace test {

// False as soon as one component is NaN or an infinity of either sign.
inline bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
inline float Length(Quat q) {
    // The dot product with itself is the sum of the four squares, so a unit quaternion gives 1.
    return std::sqrt(Quat::Dot(q, q));
}

inline ::testing::AssertionResult Vec2Near(const char* ae, const char* be, const char*, Vec2 a,
                                           Vec2 b, float tolerance) {
    // Components are compared one by one, not by distance: with tolerance 1, (0, 0) and (0.9, 0.9)
    // match although they are 1.27 apart. Because of <=, a tolerance of 0 asks for equal values.
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ae << " = " << ::testing::PrintToString(a) << ", " << be << " = "
           << ::testing::PrintToString(b) << ", tolerance " << tolerance;
}

inline ::testing::AssertionResult Vec3Near(const char* ae, const char* be, const char*, Vec3 a,
                                           Vec3 b, float tolerance) {
    // A NaN difference makes its comparison false, so NaN ends in the failure branch.
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
        std::fabs(a.z - b.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ae << " = " << ::testing::PrintToString(a) << ", " << be << " = "
           << ::testing::PrintToString(b) << ", tolerance " << tolerance;
}

// Also serves colors, which callers convert with ToVec4 first, so a failure prints them as plain
// vectors.
inline ::testing::AssertionResult Vec4Near(const char* ae, const char* be, const char*, Vec4 a,
                                           Vec4 b, float tolerance) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
        std::fabs(a.z - b.z) <= tolerance && std::fabs(a.w - b.w) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ae << " = " << ::testing::PrintToString(a) << ", " << be << " = "
           << ::testing::PrintToString(b) << ", tolerance " << tolerance;
}

// Same rotation: both quaternions send each world axis to the same place (within tolerance).
inline ::testing::AssertionResult SameRotation(const char* ae, const char* be, const char*, Quat a,
                                               Quat b, float tolerance) {
    // One axis isn't enough, since two rotations that differ by a turn about that axis send it to
    // the same place.
    const Vec3 axes[] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    for (Vec3 axis : axes) {
        const Vec3 ra = a * axis;
        const Vec3 rb = b * axis;
        // The negated form also reports a NaN distance as a mismatch.
        if (!(Vec3::Distance(ra, rb) <= tolerance)) {
            return ::testing::AssertionFailure()
                   << ae << " = " << ::testing::PrintToString(a) << " and " << be << " = "
                   << ::testing::PrintToString(b) << " send " << ::testing::PrintToString(axis)
                   << " to " << ::testing::PrintToString(ra) << " vs "
                   << ::testing::PrintToString(rb);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace test
}  // namespace engine

// The operands are evaluated once, so expressions with side effects behave as in a plain function
// call.
#define EXPECT_VEC2_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::engine::test::Vec2Near, a, b, tol)
#define EXPECT_VEC3_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::engine::test::Vec3Near, a, b, tol)
#define EXPECT_VEC4_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::engine::test::Vec4Near, a, b, tol)
#define EXPECT_SAME_ROTATION(a, b, tol) EXPECT_PRED_FORMAT3(::engine::test::SameRotation, a, b, tol)
