#pragma once
// Execution order of the game's component types, in one place (the engine's own types are in
// engine/core/ExecutionOrder.h, from -1000). Lowest first within a phase; the same number is
// broken by qualified type name, then by instance id. Types not listed run at 0 (cars,
// wheels, the player, the camera), after all of these.
namespace Vexa::order {

// The surface table (GroundDetection) is the scene singleton every wheel asks for its grip,
// so it is ready before the game controller places cars and before any car steps.
inline constexpr int kGroundDetection = -200;
// The stored graphics quality is put in force before the camera reads it for its view distance.
inline constexpr int kQualitySetter = -150;
// Scene services the game controller uses on its first frame: the mode managers it
// initialises, the car selector that spawns the chosen car, the selection and break screens.
// They run their own steps before the controller's.
inline constexpr int kModeManager = -110;
inline constexpr int kCarSelection = -110;
inline constexpr int kCarBreakScreen = -110;
// The scene game controller: its first frame collects the cars, binds the player and
// initialises the managers before the cars' and the player's own first frames.
inline constexpr int kGameController = -100;

// Touch control schemes write the player's input record after the input has read the
// devices (it runs at 0 and clears the steering while no finger is down), so tilt and the
// wheel are not overwritten. The wheel turns before its scheme copies the result.
inline constexpr int kTouchControls = 10;
inline constexpr int kTouchSteeringCopy = 11;

}  // namespace Vexa::order
