// Prints where the parts of a car body kit sit, for writing car templates (scripts/make_cars.py).
//
//   car_kit_layout '{"length": 3.9, "wheelbase": 2.45}'
//
// The argument is the "params" object of a "car" mesh description without "part". Output: a
// JSON object {"parts": {name: {"pivot": [x, y, z], "parent": name}}, "wheels": [[x, y, z] x 4]}
// (wheels front left, front right, rear left, rear right), in car space.
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/render/mesh/CarKit.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: car_kit_layout OPTIONS_JSON\n");
        return 2;
    }
    const nlohmann::json in = nlohmann::json::parse(argv[1], nullptr, false);
    if (!in.is_object()) {
        std::fprintf(stderr, "car_kit_layout: the options must be a JSON object\n");
        return 2;
    }
    engine::CarKitOptions o;
    auto read = [&](const char* key, float& v) { v = in.value(key, v); };
    read("length", o.length);
    read("width", o.width);
    read("height", o.height);
    read("roofHeight", o.roofHeight);
    read("wheelbase", o.wheelbase);
    read("track", o.track);
    read("wheelRadius", o.wheelRadius);
    read("groundClearance", o.groundClearance);
    read("bonnetLength", o.bonnetLength);
    read("trunkLength", o.trunkLength);
    read("windshieldLength", o.windshieldLength);
    read("rearWindowLength", o.rearWindowLength);
    read("noseHeight", o.noseHeight);
    read("tailHeight", o.tailHeight);
    read("roofWidth", o.roofWidth);
    o.lengthSegments = in.value("lengthSegments", o.lengthSegments);

    const engine::CarKit kit = engine::BuildCarKit(o);
    nlohmann::json out;
    for (const engine::CarPart* p : kit.parts())
        out["parts"][p->name] = {{"pivot", {p->pivot.x, p->pivot.y, p->pivot.z}},
                                 {"parent", p->parent}};
    for (const auto& w : kit.wheelCenters) out["wheels"].push_back({w.x, w.y, w.z});
    std::cout << out.dump() << "\n";
    return 0;
}
