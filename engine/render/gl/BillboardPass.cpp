#include "engine/render/gl/BillboardPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/RenderView.h"
#include "engine/render/data/Material.h"
#include "engine/render/gl/CameraFrame.h"
#include "engine/render/gl/GlCommon.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine {
namespace {

constexpr int kShapeTexture = 0;
constexpr int kShapeDisc = 1;
constexpr int kShapeStrip = 2;

bool LayerVisible(int cullingMask, int layer) {
    return layer < 0 || layer > 31 || (cullingMask & (1 << layer)) != 0;
}

}  // namespace

BillboardPass::~BillboardPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool BillboardPass::Init() {
    const bool ok =
        program_.Build("Particles", shaders::kBillboardVertex, shaders::kBillboardFragment);
    view_ = program_.Location("uView");
    viewProjection_ = program_.Location("uViewProjection");
    tint_ = program_.Location("uTint");
    mainTex_ = program_.Location("uMainTex");
    shape_ = program_.Location("uShape");
    additive_ = program_.Location("uAdditive");
    fogMode_ = program_.Location("uFogMode");
    fogParams_ = program_.Location("uFogParams");
    fogColor_ = program_.Location("uFogColor");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    return ok;
}

void BillboardPass::BuildParticles(const CameraFrame& frame, const ViewParticles& system,
                                   bool sort) {
    const bool local = system.simulationSpace == ParticleSimulationSpace::Local;
    const size_t n = system.particles.size();
    order_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = local ? system.localToWorld.MultiplyPoint3x4(system.particles[i].position)
                             : system.particles[i].position;
        order_[i] = {Vec3::Dot(p - frame.position, frame.forward), static_cast<int>(i)};
    }
    if (sort) {
        std::sort(order_.begin(), order_.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    for (const auto& [depth, index] : order_) {
        if (depth < 0.0f) continue;  // behind the camera
        const Particle& particle = system.particles[index];
        const Vec3 center =
            local ? system.localToWorld.MultiplyPoint3x4(particle.position) : particle.position;
        const float half = particle.size * 0.5f;
        const float angle = particle.rotation * Mathf::Deg2Rad;
        const float c = std::cos(angle), s = std::sin(angle);
        const Vec3 right = (frame.right * c + frame.up * s) * half;
        const Vec3 up = (frame.up * c - frame.right * s) * half;
        const Color col = particle.color;
        const unsigned base = static_cast<unsigned>(vertices_.size());
        const Vec3 corners[4] = {center - right - up, center + right - up, center + right + up,
                                 center - right + up};
        const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            vertices_.push_back({corners[k].x, corners[k].y, corners[k].z, uvs[k][0], uvs[k][1],
                                 col.r, col.g, col.b, col.a});
        }
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void BillboardPass::BuildTrail(const CameraFrame& frame, const ViewTrail& trail) {
    const size_t n = trail.points.size();
    if (n < 2) return;
    const float lifetime = std::max(trail.time, 1e-4f);
    const unsigned base = static_cast<unsigned>(vertices_.size());
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = trail.points[i].position;
        const Vec3 prev = trail.points[i > 0 ? i - 1 : i].position;
        const Vec3 next = trail.points[i + 1 < n ? i + 1 : i].position;
        Vec3 along = (next - prev).Normalized();
        if (along == Vec3::Zero()) along = frame.right;
        Vec3 side = Vec3::Cross(along, frame.position - p).Normalized();
        if (side == Vec3::Zero()) side = frame.up;
        const float age = Mathf::Clamp01((trail.now - trail.points[i].time) / lifetime);
        const float half = Mathf::Lerp(trail.startWidth, trail.endWidth, age) * 0.5f;
        const Color c = Color::Lerp(trail.startColor, trail.endColor, age);
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vec3 a = p - side * half, b = p + side * half;
        vertices_.push_back({a.x, a.y, a.z, u, 0.0f, c.r, c.g, c.b, c.a});
        vertices_.push_back({b.x, b.y, b.z, u, 1.0f, c.r, c.g, c.b, c.a});
    }
    for (unsigned i = 0; i + 1 < n; ++i) {
        const unsigned k = base + i * 2;
        indices_.insert(indices_.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
    }
}

void BillboardPass::Submit(const Material* material, int defaultShape, GlTextureCache& textures,
                           GlFrameStats& stats) {
    if (indices_.empty()) return;
    const bool additive = material && material->renderMode == RenderMode::Additive;
    unsigned texture = 0;
    if (material && !material->mainTexture().empty())
        texture = textures.Find(material->mainTexture());

    glUniform1i(additive_, additive ? 1 : 0);
    glUniform1i(shape_, texture ? kShapeTexture : defaultShape);
    gl::SetColor(tint_, material ? material->color() : Color::White());
    glBindTexture(GL_TEXTURE_2D, texture ? texture : textures.White());
    if (additive)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(unsigned)), indices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(indices_.size() / 3);
    vertices_.clear();
    indices_.clear();
}

void BillboardPass::Draw(const CameraFrame& frame, GlTextureCache& textures, GlFrameStats& stats) {
    const RenderView& view = *frame.view;
    if ((view.particles.empty() && view.trails.empty()) || !program_.valid()) return;
    const int cullingMask = frame.camera ? frame.camera->cullingMask : ~0;

    glUseProgram(program_.id());
    gl::SetMat4(view_, frame.viewMatrix);
    gl::SetMat4(viewProjection_, frame.viewProjection);
    glUniform1i(fogMode_, frame.fogMode);
    gl::SetVec3(fogParams_, frame.fogParams);
    gl::SetColorRgb(fogColor_, frame.fogColor);
    glUniform1i(mainTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);

    for (const ViewTrail& trail : view.trails) {
        if (!LayerVisible(cullingMask, trail.layer)) continue;
        BuildTrail(frame, trail);
        stats.trailSegments += std::max<int>(int(trail.points.size()) - 1, 0);
        Submit(trail.material, kShapeStrip, textures, stats);
    }

    // Systems far to near, so overlapping smoke reads right.
    std::vector<std::pair<float, const ViewParticles*>> systems;
    for (const ViewParticles& p : view.particles) {
        if (p.particles.empty() || !LayerVisible(cullingMask, p.layer)) continue;
        const Vec3 at = p.localToWorld.GetPosition();
        systems.push_back({Vec3::Dot(at - frame.position, frame.forward), &p});
    }
    std::stable_sort(systems.begin(), systems.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, system] : systems) {
        const bool additive =
            system->material && system->material->renderMode == RenderMode::Additive;
        BuildParticles(frame, *system, !additive);
        stats.particles += static_cast<int>(system->particles.size());
        Submit(system->material, kShapeDisc, textures, stats);
    }

    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
