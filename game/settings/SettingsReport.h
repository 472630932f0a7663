#pragma once
// The run report's `settings` section: the pause menu's state and every setting in force.
namespace SettingsReport {
void Register();
}
