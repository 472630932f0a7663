/*
 * Parses the command line and hands over to the headless or windowed host, whose result becomes
 * the exit code; a bad command line exits with 2, help with 0.
 */
#include <cstdio>
#include <string>

#include "app/Hosts.h"

int main(int argc, char** argv) {
    carsandbox::HostOptions options;
    std::string error;
    if (!carsandbox::ParseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "carsandbox: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(carsandbox::HostUsage(), stdout);
        return 0;
    }
    if (options.mode == carsandbox::HostMode::Headless) return carsandbox::RunHeadless(options);
    return carsandbox::RunWindowed(options);
}
