#pragma once
// The run report's "car_select" section: whether the in-level car select screen is open, the
// car it shows, the cars taken over (and whether an ad paid for each) and the ads it asked for.
namespace carselectreport {

// Adds the section once per run; later calls do nothing.
void Register();

}  // namespace carselectreport
