#pragma once
// The run report's "damage" section: for every car in the scene, how many vertices its
// impacts moved, its loose and detached parts, its broken panes and the health of each of its
// damageable objects.

namespace Vexa::DamageRunReport {

// Adds the section once per program; later calls do nothing.
void Register();

}  // namespace Vexa::DamageRunReport
