#pragma once
// Meshes from content descriptions: {"builder": "box", "size": [1, 2, 3], "subdivisions": 4}.
// Parameters sit next to "builder" or inside a "params" object. Builders and their parameters
// (all optional, defaults as in Primitives.h, WheelMesh.h, RoadMesh.h, CarKit.h):
//   box       size (number or [x, y, z]), subdivisions (int or [x, y, z])
//   plane     size (number or [x, z]), subdivisions (int or [x, z]), uvScale
//   cylinder  radius, height, segments, heightSegments, capped
//   sphere    radius, segments, rings
//   capsule   radius, height, segments, rings (per hemisphere)
//   wedge     length, width, height  (also "ramp")
//   wheel     radius, width, rimRadius, segments, spokes, brakeDisk
//   road      points [[x, y, z], ...], width, uvLength, acrossSegments, closedLoop
//   car       part ("body", "door_fl", ... see CarKit.h) and any CarKitOptions field
// An unknown builder, a parameter of the wrong type or out of range is logged as an error and
// gives the fallback mesh; an unknown parameter name is logged as a warning.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Mesh;

// Never null.
std::shared_ptr<Mesh> BuildMesh(const nlohmann::json& description);
// A 0.25 m box named "Fallback", so a broken description still shows something.
std::shared_ptr<Mesh> FallbackMesh();
std::vector<std::string> MeshBuilderNames();

}  // namespace engine
