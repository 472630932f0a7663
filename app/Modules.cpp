// Which engine layers take part in a run. Headless runs get no window, GPU or sound device.
#include "app/Hosts.h"
#include "engine/core/Runtime.h"

namespace carsandbox {

void InstallModules(engine::Runtime& /*runtime*/, const HostOptions& /*options*/) {}

}  // namespace carsandbox
