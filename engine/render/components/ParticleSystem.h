#pragma once
// ParticleSystem: emits and simulates particles headless (RenderModule steps every active
// system once a frame with the scaled frame time), so particle counts and positions are real
// in tests and headless runs; the GL backend only draws them.
//
// Play/Stop/Pause/Clear act on the child systems too unless told otherwise. Stop lets the
// particles already out live out their lifetime (isPlaying stays true until the last one dies)
// unless asked to clear them. Emit works in any state; its particles are simulated like the
// others.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/components/SharedHandles.h"
#include "engine/render/data/Particle.h"
#include "engine/render/data/RenderEnums.h"

namespace engine {

template <class S>
class RecordBuilder;
class Material;

enum class ParticleShapeType { Cone, Sphere, Hemisphere, Box };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// Overrides for one Emit call; unset values come from the system's modules. A position or
// velocity is in the system's simulation space (world, or the emitter's local space).
struct EmitParams {
    std::optional<Vec3> position;
    std::optional<Vec3> velocity;
    std::optional<float> startSize;
    std::optional<float> startLifetime;
    std::optional<Color> startColor;
    bool applyShapeToPosition = false;  // with a position: offset it by the shape's spawn point
};

class ParticleSystem final : public Component {
    ENGINE_TYPE(ParticleSystem, Component)

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::White();
        float gravityModifier = 0.0f;
        int maxParticles = 1000;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        static void Reflect(RecordBuilder<MainModule>& b);
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;     // particles per second
        float rateOverDistance = 0.0f;  // particles per metre the emitter moves
        static void Reflect(RecordBuilder<EmissionModule>& b);
    };
    // Spawn area in the emitter's space; cones and hemispheres open along +Z.
    struct ShapeModule {
        bool enabled = true;
        ParticleShapeType shapeType = ParticleShapeType::Cone;
        float angle = 25.0f;  // cone half-angle, degrees
        float radius = 1.0f;
        Vec3 boxSize = Vec3::One();
        static void Reflect(RecordBuilder<ShapeModule>& b);
    };
    // Colour and size change linearly from the start values to these multiples at death.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
        static void Reflect(RecordBuilder<ColorOverLifetimeModule>& b);
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float endSize = 0.0f;
        static void Reflect(RecordBuilder<SizeOverLifetimeModule>& b);
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    uint32_t randomSeed = 0;  // 0: seeded from the instance id

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    std::span<const Particle> particles() const { return particles_; }

    Material* material() const { return material_.get(); }
    void SetMaterial(Material* material);

    // Advances the system by dt seconds (RenderModule calls it once a frame).
    void Step(float dt);

    // Gravity that gravityModifier scales (the physics layer may set its own).
    static void SetGravity(Vec3 gravity);
    static Vec3 gravity();

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn&& fn);
    void Spawn(const EmitParams* params);
    void ShapePoint(Vec3& position, Vec3& direction);
    Vec3 WorldGravityInSimSpace() const;

    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool haveLastPosition_ = false;
    Vec3 lastPosition_;
    RandomGenerator random_;
    bool seeded_ = false;
    MaterialSlot material_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ParticleShapeType, "Cone", "Sphere", "Hemisphere", "Box")
