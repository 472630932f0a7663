#include "engine/render/gl/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderView.h"

namespace engine {

ShadowFit FitDirectionalShadow(const ViewCamera& camera, Vec3 lightDirection, float shadowDistance,
                               int resolution, std::span<const Bounds> casters) {
    const float nearZ = std::max(camera.nearClipPlane, 0.01f);
    float farZ = std::min(camera.farClipPlane, std::max(shadowDistance, 1.0f));
    if (farZ <= nearZ) farZ = nearZ + 1.0f;
    const float aspect = camera.pixelRect.height > 0.0f
                             ? camera.pixelRect.width / camera.pixelRect.height
                             : 16.0f / 9.0f;
    const float tanHalf =
        std::tan(Mathf::Clamp(camera.fieldOfView, 1.0f, 179.0f) * Mathf::Deg2Rad * 0.5f);

    // The smallest sphere around the slice of the view frustum that receives shadows: its
    // centre on the view axis, as far from the near corners as from the far ones (for a wide
    // view that is near the far plane, not at the slice's middle). Every texel the map spends
    // outside the slice is resolution lost.
    auto halfDiagonalSq = [&](float z) {
        const float hy = camera.orthographic ? camera.orthographicSize : z * tanHalf;
        const float hx = hy * aspect;
        return hx * hx + hy * hy;
    };
    const float dn = halfDiagonalSq(nearZ), df = halfDiagonalSq(farZ);
    const float zc =
        std::clamp((farZ * farZ + df - nearZ * nearZ - dn) / (2.0f * (farZ - nearZ)), nearZ, farZ);
    Vec3 center = camera.position + camera.rotation * Vec3(0.0f, 0.0f, zc);
    float radius =
        std::sqrt(std::max((zc - nearZ) * (zc - nearZ) + dn, (farZ - zc) * (farZ - zc) + df));
    // A radius in steps keeps the texel size steady while the camera turns.
    radius = std::ceil(radius * 4.0f) / 4.0f;

    Vec3 dir = lightDirection.Normalized();
    if (dir == Vec3::Zero()) dir = Vec3::Down();
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    const Quat rotation = Quat::LookRotation(dir, up);
    const Vec3 right = rotation * Vec3::Right();
    const Vec3 lightUp = rotation * Vec3::Up();

    const int texels = std::max(resolution, 16);
    const float texel = 2.0f * radius / static_cast<float>(texels);
    const float cx = std::floor(Vec3::Dot(center, right) / texel) * texel;
    const float cy = std::floor(Vec3::Dot(center, lightUp) / texel) * texel;
    const float cz = Vec3::Dot(center, dir);
    center = right * cx + lightUp * cy + dir * cz;

    // Pull the near side back over every caster whose shadow can fall into the box.
    float back = radius;
    for (const Bounds& b : casters) {
        const Vec3 offset = b.center - center;
        const float along = Vec3::Dot(offset, dir);
        const Vec3 across = offset - dir * along;
        const float reach = b.extents.Magnitude();
        if (across.Magnitude() - reach > radius * 1.4143f) continue;
        back = std::max(back, -along + reach);
    }
    back = std::min(back + 1.0f, 5000.0f);

    const Vec3 eye = center - dir * back;
    const Mat4 view = Mat4::LookAt(eye, center, up);
    const Mat4 projection = Mat4::Ortho(-radius, radius, -radius, radius, 0.0f, back + radius);

    ShadowFit fit;
    fit.viewProjection = projection * view;
    fit.radius = radius;
    fit.texelSize = texel;
    fit.shadowDistance = farZ;
    fit.depthRange = back + radius;
    return fit;
}

}  // namespace engine
