#include <cstdio>

#include "app/Hosts.h"

namespace carsandbox {

int RunWindowed(const HostOptions&) {
    std::fprintf(stderr, "carsandbox: this build has no window host yet; run with --headless\n");
    return 2;
}

}  // namespace carsandbox
