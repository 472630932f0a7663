#pragma once
// The run report's `free_camera` section: the mode, how often it switched, and the rig's view.
namespace FreeCameraReport {
void Register();
}
