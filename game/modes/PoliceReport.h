#pragma once
// The run report's "police" section: every police car, whether it chases, how far its target
// is and whether it has seen it.
namespace PoliceReport {
void Register();
}
