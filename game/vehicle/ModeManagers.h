#pragma once
// The game's mode managers as one table, in the order a level sets them up: delivery, race,
// drift, chaos, stunt, play zone, collector. The scene game controller initialises them when
// it binds the player and hides or shows their interfaces while another screen covers the
// level; a manager the scene does not hold is skipped.
namespace Vexa::ModeManagers {

void InitializeAll();
void HideAll();
void ShowAll();

}  // namespace Vexa::ModeManagers
