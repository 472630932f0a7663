/*
 * Draws trails and particles as camera-facing blended triangles from one vertex and index buffer
 * that is refilled for each Prepare(). Init() must run first, to build the shader variants and
 * buffers. Prepare() then writes the trail batches, followed by the particle batches, works out
 * the screen rectangle of the blended particles and uploads. DrawTrails() and DrawParticles() each
 * draw their own side of trailBatches_, so they depend on the latest Prepare().
 */
#include "engine/render/gl/BillboardPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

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
constexpr float kMinAlpha = 1.0f / 512.0f;  // fainter particles are not drawn at all

// A layer outside 0 to 31 has no mask bit and counts as visible; the range test also keeps the
// shift valid. Layer 5 tests bit value 32.
bool LayerVisible(int cullingMask, int layer) {
    return layer < 0 || layer > 31 || (cullingMask & (1 << layer)) != 0;
}

bool IsAdditive(const Material* m) {
    return m && m->renderMode == RenderMode::Additive;
}

// All takes both sorts and Additive takes the additive ones; any other kind takes those that are
// not additive.
bool Includes(ParticleKind kind, bool additive) {
    return kind == ParticleKind::All || (kind == ParticleKind::Additive) == additive;
}

// The share of the surface colour left after fog at `distance` (1 = no fog).
float FogFactor(const CameraFrame& f, float distance) {
    const Vec3 p = f.fogParams;  // start, end, density
    switch (f.fogMode) {
        case 0:
            // Linear fog: with start 10 and end 50, a distance of 20 leaves (50 - 20) / 40 = 0.75.
            // The lower limit on the divisor avoids dividing by zero when start and end coincide.
            return Mathf::Clamp01((p.y - distance) / std::max(p.y - p.x, 0.0001f));
        case 1:
            return std::exp(-p.z * distance);
        case 2: {
            const float d = p.z * distance;
            // Squaring keeps near things clearer: at density 0.02 a distance of 25 leaves about
            // 0.78 here, against 0.61 in the plain exponential case.
            return std::exp(-d * d);
        }
        default:
            return 1.0f;
    }
}

// `c` seen through the fog at `distance`: blended colours go towards the fog colour, additive
// ones (light added to what is behind) towards nothing. Per vertex, since a particle's colour
// is the same at all its corners.
Color Fogged(const CameraFrame& f, float distance, bool additive, Color c) {
    const float fog = FogFactor(f, distance);
    if (fog >= 1.0f) return c;
    const Color towards = additive ? Color::Black() : f.fogColor;
    // Red 1 with fog colour 0.2 and a factor of 0.5 becomes 0.6. Alpha passes through unchanged,
    // so fog alters the colour but not the coverage.
    return Color(towards.r + (c.r - towards.r) * fog, towards.g + (c.g - towards.g) * fog,
                 towards.b + (c.b - towards.b) * fog, c.a);
}

}  // namespace

// Handles are still 0 if Init() never ran, and are then skipped. Otherwise the GL context must be
// current.
BillboardPass::~BillboardPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

// Builds 12 shader variants (three shapes, additive or not, particles or trails), then the buffers
// and vertex layout. A failed variant makes the result false, but the rest is still set up and
// DrawBatches() skips that variant.
bool BillboardPass::Init() {
    bool ok = true;
    static const char* const kShapeNames[3] = {"textured", "disc", "strip"};
    for (int shape = 0; shape < 3; ++shape) {
        for (int additive = 0; additive < 2; ++additive) {
            for (int aligned = 0; aligned < 2; ++aligned) {
                Shader& s = shaders_[shape][additive][aligned];
                const std::string defines = "#define SHAPE " + std::to_string(shape) +
                                            "\n#define ADDITIVE " + std::to_string(additive) +
                                            "\n#define VIEW_ALIGNED " + std::to_string(aligned) +
                                            "\n";
                const std::string name = std::string(aligned ? "Particles (" : "Trails (") +
                                         kShapeNames[shape] + (additive ? ", additive)" : ")");
                // Build() stands before `&& ok` so that it still runs after an earlier variant has
                // failed.
                ok = s.program.Build(name, shaders::kBillboardVertex, shaders::kBillboardFragment,
                                     defines) &&
                     ok;
                s.viewProjection = s.program.Location("uViewProjection");
                if (s.program.valid()) {
                    // glUniform1i acts on the program in use, hence the bind first. Unit 0 matches
                    // the GL_TEXTURE0 that DrawBatches() selects.
                    glUseProgram(s.program.id());
                    glUniform1i(s.program.Location("uMainTex"), 0);
                }
            }
        }
    }
    glUseProgram(0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array object records this index buffer binding, so binding vao_ later is enough
    // to draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const GLsizei stride = sizeof(Vertex);
    gl::FloatAttribute(0, 3, stride, offsetof(Vertex, x));
    gl::FloatAttribute(1, 2, stride, offsetof(Vertex, u));
    gl::FloatAttribute(2, 4, stride, offsetof(Vertex, r));
    glBindVertexArray(0);
    return ok;
}

// Works in two passes: the first picks visible particles with their depths into order_, the second
// writes a quad for each in that order. Nothing is uploaded here; Prepare() does that once for all
// systems.
void BillboardPass::BuildParticles(const CameraFrame& frame, const ViewParticles& system,
                                   bool sort) {
    const bool local = system.simulationSpace == ParticleSimulationSpace::Local;
    const bool additive = IsAdditive(system.material);
    const Color tint = system.material ? system.material->color() : Color::White();
    const ViewCamera* camera = frame.camera;
    const float nearClip = camera ? camera->nearClipPlane : 0.3f;
    const bool orthographic = camera && camera->orthographic;
    // Projection (1,1): view height per unit of depth is 2 / m11 (perspective).
    const float m11 = camera && camera->projection.m[5] > 0.0f ? camera->projection.m[5] : 1.732f;
    const float m00 = camera && camera->projection.m[0] > 0.0f ? camera->projection.m[0] : m11;

    const size_t n = system.particles.size();
    order_.clear();
    order_.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Particle& particle = system.particles[i];
        // Written as !(size > 0) so that a NaN size is rejected too.
        if (particle.color.a * tint.a <= kMinAlpha || !(particle.size > 0.0f)) continue;
        const Vec3 p =
            local ? system.localToWorld.MultiplyPoint3x4(particle.position) : particle.position;
        // Depth along the view direction, not straight-line distance, to match the near plane and
        // the projection.
        const float depth = Vec3::Dot(p - frame.position, frame.forward);
        if (depth <= nearClip) continue;  // behind the camera or at the lens
        order_.push_back({depth, static_cast<int>(i)});
    }
    // Far to near, as alpha blending needs. Additive systems skip this because a sum does not
    // depend on order.
    if (sort) {
        std::sort(order_.begin(), order_.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    for (const auto& [depth, index] : order_) {
        const Particle& particle = system.particles[index];
        float size = particle.size;
        float alpha = particle.color.a * tint.a;
        if (!orthographic) {
            // Never taller than maxScreenFraction of the view, and fading out towards the lens.
            size = std::min(size, fade_.maxScreenFraction * 2.0f * depth / m11);
            // Uses the size after the limit above, so a larger quad fades out further from the
            // lens. With nearClip 0.3, start 0.2, length 1 and size 1, the fade starts at depth 1
            // and at depth 2 alpha is halved: (2 - 1) / (1 + 1).
            const float fadeStart = nearClip + fade_.start + 0.5f * size;
            alpha *= Mathf::Clamp01((depth - fadeStart) / (fade_.length + size));
        }
        // Tested again because the lens fade may have lowered alpha since the first pass.
        if (alpha <= kMinAlpha) continue;
        const Vec3 center =
            local ? system.localToWorld.MultiplyPoint3x4(particle.position) : particle.position;
        const float half = size * 0.5f;
        if (additive) {
            // Drawn into the scene itself (see DrawParticles): outside the blended bounds.
        } else if (!orthographic) {
            // Screen bounds, with room for any rotation of the quad.
            const Vec4 clip = frame.viewProjection * Vec4(center.x, center.y, center.z, 1.0f);
            const float w = std::max(clip.w, 1e-4f);
            // 1.4143 is the square root of 2 rounded up, so this is the half diagonal of the quad
            // in normalised device units. With half 1, m00 1 and w 10 it reaches about 0.14 to
            // each side.
            const float rx = half * 1.4143f * m00 / w, ry = half * 1.4143f * m11 / w;
            ndcBounds_[0] = std::min(ndcBounds_[0], clip.x / w - rx);
            ndcBounds_[1] = std::min(ndcBounds_[1], clip.y / w - ry);
            ndcBounds_[2] = std::max(ndcBounds_[2], clip.x / w + rx);
            ndcBounds_[3] = std::max(ndcBounds_[3], clip.y / w + ry);
        } else {
            // An orthographic view makes no estimate and takes the whole viewport.
            ndcBounds_[0] = ndcBounds_[1] = -1.0f;
            ndcBounds_[2] = ndcBounds_[3] = 1.0f;
        }
        const float angle = particle.rotation * Mathf::Deg2Rad;
        const float c = std::cos(angle), s = std::sin(angle);
        // Turns the camera's axes by the particle's angle; at 90 degrees `right` becomes the
        // camera's up and `up` its left.
        const Vec3 right = (frame.right * c + frame.up * s) * half;
        const Vec3 up = (frame.up * c - frame.right * s) * half;
        const Color col = Fogged(frame, depth, additive,
                                 Color(particle.color.r * tint.r, particle.color.g * tint.g,
                                       particle.color.b * tint.b, alpha));
        // Indices count from the start of the shared vertex array, so each quad adds its own base:
        // with base 8 they are 8, 9, 10 and 8, 10, 11.
        const uint32_t base = static_cast<uint32_t>(vertices_.size());
        const Vec3 corners[4] = {center - right - up, center + right - up, center + right + up,
                                 center - right + up};
        static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            vertices_.push_back({corners[k].x, corners[k].y, corners[k].z, kUv[k][0], kUv[k][1],
                                 col.r, col.g, col.b, col.a});
        }
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// Lays a ribbon along the points, two vertices to a point, each pair spread sideways so that the
// strip faces the camera. Fewer than two points add nothing, and AddBatch() then makes no batch.
void BillboardPass::BuildTrail(const CameraFrame& frame, const ViewTrail& trail) {
    const size_t n = trail.points.size();
    if (n < 2) return;
    const Color tint = trail.material ? trail.material->color() : Color::White();
    const float lifetime = std::max(trail.time, 1e-4f);
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = trail.points[i].position;
        // The direction at a point runs from its previous to its next neighbour, which smooths the
        // bends; the two end points use themselves in place of the missing neighbour.
        const Vec3 prev = trail.points[i > 0 ? i - 1 : i].position;
        const Vec3 next = trail.points[i + 1 < n ? i + 1 : i].position;
        Vec3 along = (next - prev).Normalized();
        // Neighbours at the same spot give no direction, so any usable axis stands in.
        if (along == Vec3::Zero()) along = frame.right;
        Vec3 side = Vec3::Cross(along, frame.position - p).Normalized();
        // Happens when the trail runs straight towards or away from the camera, where the cross
        // product vanishes.
        if (side == Vec3::Zero()) side = frame.up;
        // A point recorded 1 second ago in a 2 second trail has age 0.5, so widths 1 to 0 give 0.5
        // there, or 0.25 to each side.
        const float age = Mathf::Clamp01((trail.now - trail.points[i].time) / lifetime);
        const float half = Mathf::Lerp(trail.startWidth, trail.endWidth, age) * 0.5f;
        // Trail points behind the camera are not culled, so their depth can be negative; fog takes
        // its size.
        const Color c = Fogged(frame, std::abs(Vec3::Dot(p - frame.position, frame.forward)),
                               IsAdditive(trail.material),
                               Color::Lerp(trail.startColor, trail.endColor, age) * tint);
        // Follows the point's index and not its distance along the trail: five points get 0, 0.25,
        // 0.5, 0.75 and 1.
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vec3 a = p - side * half, b = p + side * half;
        vertices_.push_back({a.x, a.y, a.z, u, 0.0f, c.r, c.g, c.b, c.a});
        vertices_.push_back({b.x, b.y, b.z, u, 1.0f, c.r, c.g, c.b, c.a});
    }
    // Point i owns vertices base + 2i and base + 2i + 1, and each pair of neighbouring points
    // gives two triangles: 0, 1, 3 and 0, 3, 2 for the first.
    for (uint32_t i = 0; i + 1 < n; ++i) {
        const uint32_t k = base + i * 2;
        indices_.insert(indices_.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
    }
}

// Call after the geometry is written, with the index count from before it. A run that directly
// follows the last batch with the same material and shape extends it: indices 0 to 11 plus 6 more
// become one draw of 18.
void BillboardPass::AddBatch(const Material* material, int shape, uint32_t firstIndex) {
    const uint32_t count = static_cast<uint32_t>(indices_.size()) - firstIndex;
    if (count == 0) return;
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.material == material && last.shape == shape &&
            last.firstIndex + last.indexCount == firstIndex) {
            last.indexCount += count;
            return;
        }
    }
    batches_.push_back({material, shape, firstIndex, count});
}

void BillboardPass::Prepare(const CameraFrame& frame, GlFrameStats& stats) {
    const RenderView& view = *frame.view;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    trailBatches_ = 0;
    // This return leaves particleRect_ as it was, so the rectangle has meaning only while
    // hasParticles() is true.
    if (view.particles.empty() && view.trails.empty()) return;
    const int cullingMask = frame.camera ? frame.camera->cullingMask : ~0;

    for (const ViewTrail& trail : view.trails) {
        if (!LayerVisible(cullingMask, trail.layer)) continue;
        const uint32_t first = static_cast<uint32_t>(indices_.size());
        BuildTrail(frame, trail);
        stats.trailSegments += std::max<int>(int(trail.points.size()) - 1, 0);
        AddBatch(trail.material, kShapeStrip, first);
    }
    // Fixed before any particle batch is added; hasParticles() and both draw calls split the list
    // here.
    trailBatches_ = static_cast<int>(batches_.size());
    // Starts inside out, so that the first blended quad sets both ends. If none is added, the
    // rectangle ends up with zero size.
    ndcBounds_[0] = ndcBounds_[1] = 1.0f;
    ndcBounds_[2] = ndcBounds_[3] = -1.0f;

    // Systems far to near, so overlapping smoke reads right.
    std::vector<std::pair<float, const ViewParticles*>> systems;
    for (const ViewParticles& p : view.particles) {
        if (p.particles.empty() || !LayerVisible(cullingMask, p.layer)) continue;
        // Systems are ordered by their origin alone, so two that overlap are drawn one after the
        // other and their particles are not interleaved.
        const Vec3 at = p.localToWorld.GetPosition();
        systems.push_back({Vec3::Dot(at - frame.position, frame.forward), &p});
    }
    std::stable_sort(systems.begin(), systems.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, system] : systems) {
        const uint32_t first = static_cast<uint32_t>(indices_.size());
        BuildParticles(frame, *system, !IsAdditive(system->material));
        // Counts the system's live particles, including those BuildParticles() culled.
        stats.particles += static_cast<int>(system->particles.size());
        AddBatch(system->material, kShapeDisc, first);  // never merges with a trail's strip
    }
    // The bounds in viewport pixels, rounded outwards.
    const int* vp = frame.viewport;
    // Maps -1..1 to pixels with one spare pixel outwards: in a viewport 800 wide from 0, -0.5
    // gives 199 and 0.5 gives 601.
    auto px = [](float ndc, int origin, int size, bool up) {
        const float p =
            float(origin) + (Mathf::Clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * float(size);
        return static_cast<int>(up ? std::ceil(p) + 1.0f : std::floor(p) - 1.0f);
    };
    // The spare pixel can fall outside the viewport, so each edge is cut back to it.
    const int x0 = std::max(px(ndcBounds_[0], vp[0], vp[2], false), vp[0]);
    const int y0 = std::max(px(ndcBounds_[1], vp[1], vp[3], false), vp[1]);
    const int x1 = std::min(px(ndcBounds_[2], vp[0], vp[2], true), vp[0] + vp[2]);
    const int y1 = std::min(px(ndcBounds_[3], vp[1], vp[3], true), vp[1] + vp[3]);
    particleRect_[0] = x0, particleRect_[1] = y0;
    particleRect_[2] = std::max(x1 - x0, 0), particleRect_[3] = std::max(y1 - y0, 0);
    if (batches_.empty()) return;

    // Bound before the index upload, because GL_ELEMENT_ARRAY_BUFFER refers to the bound vertex
    // array's buffer. GL_ARRAY_BUFFER is not part of that state and is bound on its own.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
}

bool BillboardPass::hasParticles(ParticleKind kind) const {
    for (size_t i = size_t(trailBatches_); i < batches_.size(); ++i)
        if (Includes(kind, IsAdditive(batches_[i].material))) return true;
    return false;
}

void BillboardPass::DrawTrails(const CameraFrame& frame, GlTextureCache& textures,
                               GlFrameStats& stats) {
    DrawBatches(frame, textures, stats, 0, size_t(trailBatches_), ParticleKind::All, false);
}

// `separate` is for drawing into a buffer of its own, where alpha records how much of the
// background still shows: starting from 1, two layers of alpha 0.5 leave 0.25.
void BillboardPass::DrawParticles(const CameraFrame& frame, GlTextureCache& textures,
                                  GlFrameStats& stats, ParticleKind kind, bool separate) {
    DrawBatches(frame, textures, stats, size_t(trailBatches_), batches_.size(), kind, separate);
}

void BillboardPass::DrawBatches(const CameraFrame& frame, GlTextureCache& textures,
                                GlFrameStats& stats, size_t begin, size_t end, ParticleKind kind,
                                bool separate) {
    // Also keeps the next test right: without trails, DrawTrails() would pass begin 0 and be taken
    // for particles.
    if (begin >= end) return;
    const bool particles = begin >= size_t(trailBatches_);
    glBindVertexArray(vao_);
    glEnable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Quads are hidden by solid geometry but write no depth, so they do not cut holes in those
    // drawn after them.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);

    // The program and its matrix are set only when the variant changes, which saves state changes
    // between batches.
    const Shader* current = nullptr;
    for (size_t i = begin; i < end; ++i) {
        const Batch& b = batches_[i];
        const bool additive = IsAdditive(b.material);
        if (!Includes(kind, additive)) continue;
        unsigned texture = 0;
        if (b.material && !b.material->mainTexture().empty())
            texture = textures.Find(b.material->mainTexture());
        // A texture that was found overrides the batch's own shape. With no name or no match, the
        // disc or strip variant is used and white is bound below.
        const Shader& s =
            shaders_[texture ? kShapeTexture : b.shape][additive ? 1 : 0][particles ? 1 : 0];
        if (!s.program.valid()) continue;
        if (&s != current) {
            glUseProgram(s.program.id());
            gl::SetMat4(s.viewProjection, frame.viewProjection);
            current = &s;
        }
        glBindTexture(GL_TEXTURE_2D, texture ? texture : textures.White());
        // In a separate buffer alpha keeps what shows through: additive light leaves it,
        // smoke takes its share away.
        if (additive)
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        else if (separate)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO,
                                GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The last argument is a byte offset into the index buffer: firstIndex 12 at 4 bytes each
        // starts at byte 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * 4));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(b.indexCount / 3);
    }

    glBindVertexArray(0);
    // Later passes rely on this being restored: with the depth mask off, even glClear would leave
    // the depth buffer as it is.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
