#pragma once
// SDL's codes and units to the engine's. Keys go by position on the keyboard (scancode), so
// WASD stays WASD on any layout.
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include "engine/input/Controller.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vec3.h"

namespace engine {

KeyCode KeyFromScancode(SDL_Scancode scancode);
// SDL_BUTTON_LEFT.. to Mouse0 (left), Mouse1 (right), Mouse2 (middle), Mouse3/4 (X1/X2).
KeyCode KeyFromSdlMouseButton(int button);

// Controller axis from SDL's raw value: sticks to [-1, 1] with +y up (SDL's y points down),
// triggers to [0, 1].
float ControllerAxisFromSdl(ControllerAxis axis, int raw);

// SDL reports m/s^2 with gravity as +9.8 away from the ground (a phone lying face up reads
// +z); the game reads g with gravity pulling: face up is (0, 0, -1).
Vec3 AccelerationFromSdl(const float data[3]);

}  // namespace engine
