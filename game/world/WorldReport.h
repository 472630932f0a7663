#pragma once
// The run report's `world` section: every launcher, barrel, bush, jointed prop, dummy, door, bus
// and held use in the scene, the violence level, the shots fired and the shared sounds.
namespace WorldReport {
void Register();
}
