#pragma once
// The run report's "police" section: every police car, whether it chases, how far its target
// is, whether it has seen it, and where it drove while chasing.
namespace PoliceReport {
void Register();
}
