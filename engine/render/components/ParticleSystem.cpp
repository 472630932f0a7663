/*
 * Simulates particles on the CPU: Step ages and moves the live ones, removes the expired and then
 * emits new ones through Emit and Spawn. Play, Stop, Pause and Clear only change state that Step
 * acts on later. Two values work together: state_ says whether the system is stopped, playing or
 * paused, and emitting_ whether it still produces particles by itself, so a system can be playing
 * with emission over while its last particles live out. Positions and velocities are held in the
 * simulation space chosen in main, local or world.
 */
#include "engine/render/components/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/components/RenderWorld.h"
#include "engine/render/components/SharedHandlesIO.h"
#include "engine/render/data/Material.h"

namespace engine {
namespace {
// One world-space gravity shared by all systems; each scales it by its own gravityModifier.
Vec3 gGravity(0.0f, -9.81f, 0.0f);
}

ENGINE_REGISTER(ParticleSystem)

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("material", &ParticleSystem::material_);
}

void ParticleSystem::MainModule::Reflect(RecordBuilder<MainModule>& b) {
    b.Field("duration", &MainModule::duration)
        .Field("loop", &MainModule::loop)
        .Field("playOnAwake", &MainModule::playOnAwake)
        .Field("startDelay", &MainModule::startDelay)
        .Field("startLifetime", &MainModule::startLifetime)
        .Field("startSpeed", &MainModule::startSpeed)
        .Field("startSize", &MainModule::startSize)
        .Field("startColor", &MainModule::startColor)
        .Field("gravityModifier", &MainModule::gravityModifier)
        .Field("maxParticles", &MainModule::maxParticles)
        .Field("simulationSpace", &MainModule::simulationSpace)
        .Field("simulationSpeed", &MainModule::simulationSpeed);
}
void ParticleSystem::EmissionModule::Reflect(RecordBuilder<EmissionModule>& b) {
    b.Field("enabled", &EmissionModule::enabled)
        .Field("rateOverTime", &EmissionModule::rateOverTime)
        .Field("rateOverDistance", &EmissionModule::rateOverDistance);
}
void ParticleSystem::ShapeModule::Reflect(RecordBuilder<ShapeModule>& b) {
    b.Field("enabled", &ShapeModule::enabled)
        .Field("shapeType", &ShapeModule::shapeType)
        .Field("angle", &ShapeModule::angle)
        .Field("radius", &ShapeModule::radius)
        .Field("boxSize", &ShapeModule::boxSize);
}
void ParticleSystem::ColorOverLifetimeModule::Reflect(RecordBuilder<ColorOverLifetimeModule>& b) {
    b.Field("enabled", &ColorOverLifetimeModule::enabled)
        .Field("endColor", &ColorOverLifetimeModule::endColor);
}
void ParticleSystem::SizeOverLifetimeModule::Reflect(RecordBuilder<SizeOverLifetimeModule>& b) {
    b.Field("enabled", &SizeOverLifetimeModule::enabled)
        .Field("endSize", &SizeOverLifetimeModule::endSize);
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() {
    RenderWorld::Remove(RenderWorld::particleSystems(), this);
}

void ParticleSystem::SetGravity(Vec3 g) {
    gGravity = g;
}
Vec3 ParticleSystem::gravity() {
    return gGravity;
}

void ParticleSystem::SetMaterial(Material* material) {
    // Resets the whole slot first, so nothing of an earlier assignment stays beside the new
    // reference.
    material_ = MaterialSlot{};
    material_.ref = material;
}

void ParticleSystem::OnEnable() {
    RenderWorld::Add(RenderWorld::particleSystems(), this);
    // Forgets the old position, so a move made while disabled does not count as distance travelled
    // and release a burst from rateOverDistance.
    haveLastPosition_ = false;
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Clearing leaves the state Stopped, so a later Play starts from the beginning rather than
    // resuming.
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    RenderWorld::Remove(RenderWorld::particleSystems(), this);
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    if (!withChildren || !gameObject()) {
        fn(*this);
        return;
    }
    // fn is not called separately for this system here; the search has to return it along with the
    // children.
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>()) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // Resuming keeps the time, remaining delay and emission debt. If emission had already
        // ended before the pause, it stays ended.
        if (ps.state_ == State::Paused) {
            ps.state_ = State::Playing;
            return;
        }
        // A system that is playing but no longer emitting passes this check and starts a new run;
        // its old particles stay alive beside the new ones.
        if (ps.state_ == State::Playing && ps.emitting_) return;
        ps.state_ = State::Playing;
        ps.emitting_ = true;
        ps.time_ = 0.0f;
        ps.delayLeft_ = std::max(ps.main.startDelay, 0.0f);
        ps.emitDebt_ = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        ps.emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
        // With particles left, a paused system goes back to playing, because Step skips paused
        // systems and the rest would never die out.
        if (ps.particles_.empty())
            ps.state_ = State::Stopped;
        else if (ps.state_ == State::Paused)
            ps.state_ = State::Playing;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        if (ps.state_ == State::Playing) ps.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        ps.particles_.clear();
        if (!ps.emitting_ && ps.state_ == State::Playing) ps.state_ = State::Stopped;
    });
}

// Manual emission ignores emission.enabled and the start delay, but Spawn still applies the
// maxParticles limit.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i) Spawn(&params);
}

// Picks a start point and direction in the emitter's own space. A disabled shape emits from the
// origin along +Z.
void ParticleSystem::ShapePoint(Vec3& position, Vec3& direction) {
    position = Vec3::Zero();
    direction = Vec3::Forward();
    if (!shape.enabled) return;
    const float r = std::max(shape.radius, 0.0f);
    switch (shape.shapeType) {
        case ParticleShapeType::Cone: {
            float x, y;
            random_.InsideUnitCircle(x, y);
            // The same x and y set both position and lean, so particles at the centre go straight
            // and those at the rim lean by the full angle: at 45 degrees the spread is 1 and the
            // rim direction is (1, 0, 1) normalised. The clamp stops short of 90, where the
            // tangent has no finite value.
            const float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            position = Vec3(x * r, y * r, 0.0f);
            direction = Vec3(x * spread, y * spread, 1.0f).Normalized();
            break;
        }
        case ParticleShapeType::Sphere:
        case ParticleShapeType::Hemisphere: {
            float x, y, z;
            random_.OnUnitSphere(x, y, z);
            if (shape.shapeType == ParticleShapeType::Hemisphere && z < 0.0f) z = -z;
            direction = Vec3(x, y, z);
            // Volume grows with the cube of the radius, so the cube root spreads points evenly
            // through the ball instead of crowding the centre: a random 0.125 lands at half the
            // radius.
            position = direction * (r * std::cbrt(random_.Value()));
            break;
        }
        case ParticleShapeType::Box:
            position = Vec3((random_.Value() - 0.5f) * shape.boxSize.x,
                            (random_.Value() - 0.5f) * shape.boxSize.y,
                            (random_.Value() - 0.5f) * shape.boxSize.z);
            break;
    }
}

void ParticleSystem::Spawn(const EmitParams* params) {
    // At the limit the new particle is dropped and no old one is replaced. A negative maxParticles
    // counts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(main.maxParticles, 0)) return;
    if (!seeded_) {
        // Seeded once, at the first spawn, so a randomSeed set before then still counts. Zero
        // falls back to the instance id, giving systems different sequences.
        random_.InitState(randomSeed != 0 ? randomSeed : static_cast<uint32_t>(GetInstanceID()));
        seeded_ = true;
    }
    Vec3 localPos, dir;
    ShapePoint(localPos, dir);
    Vec3 position = localPos, velocity = dir * main.startSpeed;
    const Transform* t = transform();
    if (main.simulationSpace == ParticleSimulationSpace::World && t) {
        position = t->TransformPoint(localPos);
        velocity = t->TransformDirection(velocity);
    }
    if (params && params->position) {
        Vec3 offset;
        if (params->applyShapeToPosition) {
            const bool world = main.simulationSpace == ParticleSimulationSpace::World && t;
            // A given position is already in simulation space, so the shape's offset is only
            // turned into world axes; TransformPoint would add the emitter's position as well.
            offset = world ? t->TransformDirection(localPos) : localPos;
        }
        position = *params->position + offset;
    }
    if (params && params->velocity) velocity = *params->velocity;
    Particle p;
    p.position = position;
    p.velocity = velocity;
    p.startSize = params && params->startSize ? *params->startSize : main.startSize;
    p.size = p.startSize;
    p.startLifetime = params && params->startLifetime ? *params->startLifetime : main.startLifetime;
    p.remainingLifetime = p.startLifetime;
    p.startColor = params && params->startColor ? *params->startColor : main.startColor;
    p.color = p.startColor;
    p.rotation = random_.Range(0.0f, 360.0f);
    p.randomSeed = random_.NextUInt();
    // Checked after the random draws, so a particle that is not kept still advances the random
    // sequence.
    if (p.startLifetime <= 0.0f) return;  // dies the moment it is born
    particles_.push_back(p);
    // A manual Emit on a stopped system makes it playing without setting emitting_; Step stops it
    // again when the last particle is gone.
    if (state_ == State::Stopped) state_ = State::Playing;
}

Vec3 ParticleSystem::WorldGravityInSimSpace() const {
    const Vec3 g = gGravity * main.gravityModifier;
    // Local particles move in the emitter's axes, so gravity is turned into them; otherwise a
    // tilted emitter would make particles fall sideways.
    if (main.simulationSpace == ParticleSimulationSpace::Local && transform())
        return transform()->InverseTransformDirection(g);
    return g;
}

// Existing particles move before new ones are emitted, so a newborn is first shown at its spawn
// point with its full lifetime.
void ParticleSystem::Step(float frameDt) {
    if (state_ == State::Paused) return;
    const float dt = frameDt * std::max(main.simulationSpeed, 0.0f);
    if (dt <= 0.0f) return;

    // Age and move what is out.
    const Vec3 g = WorldGravityInSimSpace();
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        // Velocity changes before position and the new velocity is used: from rest at -9.81 with
        // dt 0.1 it becomes -0.981 and the particle moves -0.0981.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        const float age = Mathf::Clamp01(p.age01());
        p.color = colorOverLifetime.enabled
                      ? p.startColor * Color::Lerp(Color::White(), colorOverLifetime.endColor, age)
                      : p.startColor;
        // endSize is a factor on the start size: startSize 2 with endSize 0.5 gives 1.5 at half
        // the lifetime.
        p.size = sizeOverLifetime.enabled
                     ? p.startSize * Mathf::Lerp(1.0f, sizeOverLifetime.endSize, age)
                     : p.startSize;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0.0f; }),
                     particles_.end());

    // Emit new ones.
    const Vec3 here = transform() ? transform()->position() : Vec3::Zero();
    const float moved = haveLastPosition_ ? Vec3::Distance(here, lastPosition_) : 0.0f;
    // Updated even when nothing is emitted, so distance covered during a delay or after emission
    // ended is not saved up.
    lastPosition_ = here;
    haveLastPosition_ = true;
    if (state_ == State::Playing && emitting_) {
        float emitTime = dt;
        if (delayLeft_ > 0.0f) {
            // The delay uses up only part of a step: with 0.05 s left and a dt of 0.08, emission
            // gets the remaining 0.03 s.
            const float used = std::min(delayLeft_, emitTime);
            delayLeft_ -= used;
            emitTime -= used;
        }
        if (emitTime > 0.0f) {
            time_ += emitTime;
            if (!main.loop && time_ >= main.duration) {
                // Only the time before the end emits: with duration 5, time 4.95 and a step of
                // 0.1, time reaches 5.05 and emitTime is cut to 0.05.
                emitTime -= time_ - main.duration;
                time_ = main.duration;
                emitting_ = false;
            } else if (main.loop && main.duration > 0.0f) {
                // Wraps the clock without restarting the delay or losing emission time. The
                // duration check above avoids fmod by zero.
                time_ = std::fmod(time_, main.duration);
            }
            if (emission.enabled) {
                emitDebt_ += std::max(emission.rateOverTime, 0.0f) * std::max(emitTime, 0.0f) +
                             std::max(emission.rateOverDistance, 0.0f) * moved;
                // Whole particles are emitted and the fraction carries over: 10 per second at dt
                // 0.016 adds 0.16 a step, so the seventh step reaches 1.12, emits one and keeps
                // 0.12. The debt is paid before Emit, so particles refused at the limit are not
                // made up later.
                const int n = static_cast<int>(emitDebt_);
                emitDebt_ -= static_cast<float>(n);
                Emit(n);
            }
        }
    }
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

}  // namespace engine
