#pragma once
// The run report's "ai" section: one entry per route-following AI driver of the scene.
namespace Vexa::AIRunReport {

// Adds the section once per process (drivers call it when they are created).
void Register();

}  // namespace Vexa::AIRunReport
