#pragma once
// Execution order of the engine's own component types, in one place: within a phase (first
// frame, physics step, update, after-frame update) components run by these numbers, lowest
// first; types of the same number by qualified type name, components of one type by instance
// id. Types not listed run at 0, and a derived type inherits its base's number. The game's
// types have their own table (game/ExecutionOrder.h).
namespace engine::order {

// Bodies and colliders join the physics world before any game component's first frame or
// physics step, so those find the car's body, mass and shapes in place.
inline constexpr int kRigidbody = -1000;
inline constexpr int kCollider = -1000;
// Joints connect bodies, so they come after the bodies and colliders they join.
inline constexpr int kJoint = -900;

}  // namespace engine::order
