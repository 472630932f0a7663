#pragma once
// The run report's "garage" section: the owned cars' keys, the selected car and the stored
// tuning text of each car, all read from the stored settings (plus the free cars of the
// shop pools loaded in this run); in a level, "level_car": the car the selector spawned, as
// it looks now.
#include <nlohmann/json_fwd.hpp>

namespace garage {

void FillReport(nlohmann::json& out);

}  // namespace garage
