#pragma once
#include "app/HostOptions.h"

namespace engine {
class Runtime;
}

namespace carsandbox {

// Shared start-up of every host: content, layers, stored settings, random seed. False when
// something the run cannot do without is missing (logged).
bool PrepareRun(const HostOptions& options);
// Loads the scene named on the command line (or build index 0); false when it cannot.
bool LoadStartScene(const HostOptions& options);
// Adds the engine layers' modules to a runtime for this kind of run.
// False (logged) when a module cannot start, e.g. a malformed input timeline.
bool InstallModules(engine::Runtime& runtime, const HostOptions& options);

// Passes the system's preferred language (from SDL) to the application layer; window hosts.
void ReadSystemLocale();

int RunHeadless(const HostOptions& options);
int RunWindowed(const HostOptions& options);  // window and offscreen

}  // namespace carsandbox
