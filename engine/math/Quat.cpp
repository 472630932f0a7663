#include "engine/math/Quat.h"

#include <cmath>

namespace engine {

namespace {

// The heavier operations run in double: rounding then only happens once, on the way out,
// which keeps round trips (Euler -> quaternion -> Euler) and near-degenerate cases tight.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

struct QuatD {
    double x, y, z, w;
};

QuatD ToDouble(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Quat ToFloat(QuatD q) {
    return {float(q.x), float(q.y), float(q.z), float(q.w)};
}

QuatD Multiply(QuatD a, QuatD b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

QuatD Conjugate(QuatD q) {
    return {-q.x, -q.y, -q.z, q.w};
}

double DotD(QuatD a, QuatD b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Unit quaternion, or identity when the input is zero (or not finite).
QuatD UnitD(QuatD q) {
    const double length = std::sqrt(DotD(q, q));
    if (!(length > 1e-30) || !std::isfinite(length)) return {0.0, 0.0, 0.0, 1.0};
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

double VectorLength(QuatD q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
}

// Maps an angle in degrees into [0, 360) as a float, after rounding (so 359.99999999 does
// not come back as 360.0f) and without a negative zero.
float WrapDegrees(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    float wrapped = float(degrees);
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped + 0.0f;
}

struct Vec3D {
    double x, y, z;
};

Vec3D ToDouble(Vec3 v) {
    return {v.x, v.y, v.z};
}
double DotD(Vec3D a, Vec3D b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3D Cross(Vec3D a, Vec3D b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3D a = ToDouble(axis);
    const double length = std::sqrt(DotD(a, a));
    if (!(length > 1e-30)) return Identity();
    const double half = degrees * kDegToRad * 0.5;
    const double s = std::sin(half) / length;
    return ToFloat({a.x * s, a.y * s, a.z * s, std::cos(half)});
}

Quat Quat::Euler(float x, float y, float z) {
    const double hx = x * kDegToRad * 0.5;
    const double hy = y * kDegToRad * 0.5;
    const double hz = z * kDegToRad * 0.5;
    const QuatD qx{std::sin(hx), 0.0, 0.0, std::cos(hx)};
    const QuatD qy{0.0, std::sin(hy), 0.0, std::cos(hy)};
    const QuatD qz{0.0, 0.0, std::sin(hz), std::cos(hz)};
    return ToFloat(Multiply(Multiply(qy, qx), qz));
}

Vec3 Quat::EulerAngles() const {
    const QuatD q = UnitD(ToDouble(*this));
    // Rotation matrix entries R[row][col] needed for R = Ry * Rx * Rz:
    //   R[1][2] = -sin x,          R[1][0] = cos x sin z,  R[1][1] = cos x cos z,
    //   R[0][2] = sin y cos x,     R[2][2] = cos y cos x.
    const double r12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double r10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double r02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double r22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    const double cosX = std::sqrt(r10 * r10 + r11 * r11);
    const double angleX = std::atan2(-r12, cosX);
    double angleY;
    double angleZ;
    if (cosX > 1e-9) {
        angleY = std::atan2(r02, r22);
        angleZ = std::atan2(r10, r11);
    } else {
        // Pitch of +-90 degrees: yaw and roll turn about the same axis, so put it all in yaw.
        // With z = 0, R[0][0] = cos y and R[2][0] = -sin y.
        const double r00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
        const double r20 = 2.0 * (q.x * q.z - q.w * q.y);
        angleY = std::atan2(-r20, r00);
        angleZ = 0.0;
    }
    return {WrapDegrees(angleX * kRadToDeg), WrapDegrees(angleY * kRadToDeg),
            WrapDegrees(angleZ * kRadToDeg)};
}

Quat Quat::FromBasis(Vec3 right, Vec3 up, Vec3 forward) {
    // Columns of the rotation matrix are right, up, forward.
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const double trace = m00 + m11 + m22;
    QuatD q;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return ToFloat(UnitD(q));
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    if (f == Vec3::Zero()) return Identity();
    Vec3 right = Vec3::Cross(up.Normalized(), f);
    const float rightLength = right.Magnitude();
    if (rightLength < 1e-6f) return FromToRotation(Vec3::Forward(), f);
    right = right / rightLength;
    return FromBasis(right, Vec3::Cross(f, right), f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3D a = ToDouble(from);
    Vec3D b = ToDouble(to);
    const double la = std::sqrt(DotD(a, a));
    const double lb = std::sqrt(DotD(b, b));
    if (!(la > 1e-30) || !(lb > 1e-30)) return Identity();
    a = {a.x / la, a.y / la, a.z / la};
    b = {b.x / lb, b.y / lb, b.z / lb};
    // Half-way quaternion (a x b, 1 + a.b), normalised. It vanishes for opposite vectors, where
    // any axis perpendicular to `from` does the job.
    const Vec3D c = Cross(a, b);
    const QuatD q{c.x, c.y, c.z, 1.0 + DotD(a, b)};
    if (std::sqrt(DotD(q, q)) < 1e-7) {
        const Vec3 axis = Vec3::AnyPerpendicular(from);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    return ToFloat(UnitD(q));
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    const QuatD qa = UnitD(ToDouble(a));
    QuatD qb = UnitD(ToDouble(b));
    if (DotD(qa, qb) < 0.0) qb = {-qb.x, -qb.y, -qb.z, -qb.w};  // short way round
    // a * (a^-1 b)^t, with the power taken on the relative rotation's half angle.
    const QuatD relative = Multiply(Conjugate(qa), qb);
    const double vectorLength = VectorLength(relative);
    if (vectorLength == 0.0) return ToFloat(qa);
    const double halfAngle = std::atan2(vectorLength, relative.w) * t;
    const double s = std::sin(halfAngle) / vectorLength;
    const QuatD step{relative.x * s, relative.y * s, relative.z * s, std::cos(halfAngle)};
    return ToFloat(UnitD(Multiply(qa, step)));
}

Quat Quat::LerpUnclamped(Quat a, Quat b, float t) {
    const QuatD qa = ToDouble(a);
    QuatD qb = ToDouble(b);
    if (DotD(qa, qb) < 0.0) qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    return ToFloat(UnitD({qa.x + (qb.x - qa.x) * t, qa.y + (qb.y - qa.y) * t,
                          qa.z + (qb.z - qa.z) * t, qa.w + (qb.w - qa.w) * t}));
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quat Quat::Inverse(Quat q) {
    const float lengthSquared = Dot(q, q);
    if (!(lengthSquared > 0.0f)) return Identity();
    return {-q.x / lengthSquared, -q.y / lengthSquared, -q.z / lengthSquared, q.w / lengthSquared};
}

Quat Quat::Normalize(Quat q) {
    return ToFloat(UnitD(ToDouble(q)));
}

float Quat::Angle(Quat a, Quat b) {
    // Angle of the relative rotation a^-1 b; atan2 keeps tiny angles exact and ignores scale.
    const QuatD relative = Multiply(Conjugate(ToDouble(a)), ToDouble(b));
    return float(2.0 * std::atan2(VectorLength(relative), std::fabs(relative.w)) * kRadToDeg);
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
    const QuatD q = UnitD(ToDouble(*this));
    const double vectorLength = VectorLength(q);
    if (vectorLength == 0.0) {
        degrees = 0.0f;
        axis = Vec3::Right();
        return;
    }
    degrees = float(2.0 * std::atan2(vectorLength, q.w) * kRadToDeg);
    axis = Vec3(float(q.x / vectorLength), float(q.y / vectorLength), float(q.z / vectorLength));
}

}  // namespace engine
