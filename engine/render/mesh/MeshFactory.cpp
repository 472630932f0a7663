/*
 * Turns a JSON description into a mesh by choosing a builder by name and handing it a MeshParams
 * reader over the parameter object. A builder starts from its option defaults, reads its
 * parameters with limits, then passes the options to the geometry code. Any failed read ends in a
 * null mesh, which BuildMesh swaps for the fallback box, so callers get something to draw. Car
 * parts take a separate path through a process-wide kit cache guarded by a mutex. Unknown
 * parameter names are reported last, since the reader learns the known names from the reads
 * themselves.
 */
#include "engine/render/mesh/MeshFactory.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/CarKit.h"
#include "engine/render/mesh/MeshParams.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/render/mesh/RoadMesh.h"
#include "engine/render/mesh/WheelMesh.h"

namespace engine {
namespace {

using json = nlohmann::json;
using Builder = std::function<std::shared_ptr<Mesh>(MeshParams&)>;

constexpr float kMaxSize = 10000.0f;
constexpr int kMaxSegments = 512;

// Like the other builders here, this reads all its parameters before testing p.ok(), so one load
// logs the problems of several parameters instead of stopping at the first. The null result is
// what makes BuildMesh use the fallback.
std::shared_ptr<Mesh> Box(MeshParams& p) {
    BoxOptions o;
    o.size = p.Vector3("size", o.size, 1e-4f, kMaxSize);
    // Ints leaves the array alone when the key is absent, so these ones are the default. A plain 4
    // gives 4, 4, 4, while [1, 2, 3] sets the axes separately.
    int sub[3] = {1, 1, 1};
    p.Ints("subdivisions", sub, 3, 1, 256);
    o.subdivisionsX = sub[0];
    o.subdivisionsY = sub[1];
    o.subdivisionsZ = sub[2];
    return p.ok() ? BuildBox(o) : nullptr;
}

// Many boxes in one mesh (a street's buildings, kerbs or lamp posts drawn in one go):
// "centers" and "sizes", two lists of [x, y, z] of the same length.
std::shared_ptr<Mesh> Boxes(MeshParams& p) {
    const std::vector<Vec3> centers = p.Points("centers");
    const std::vector<Vec3> sizes = p.Points("sizes");
    if (!p.ok()) return nullptr;
    // Points gives an empty list without an error when its key is absent, so a missing list has to
    // be caught here. The lists are paired by index, hence the equal lengths.
    if (centers.empty() || centers.size() != sizes.size()) {
        Log::Error("Mesh builder 'boxes': 'centers' and 'sizes' need the same number of points");
        return nullptr;
    }
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;
    for (size_t i = 0; i < centers.size(); ++i) {
        BoxOptions o;
        // Points accepts zero and negative coordinates, so each side is raised to the minimum that
        // 'box' demands: a size of [2, 0, 3] becomes [2, 0.0001, 3].
        o.size = Vec3(std::max(sizes[i].x, 1e-4f), std::max(sizes[i].y, 1e-4f),
                      std::max(sizes[i].z, 1e-4f));
        const std::shared_ptr<Mesh> box = BuildBox(o);
        // Taken before this box's vertices are appended, because its indices count from its own
        // first vertex. With 24 vertices already stored, local index 2 must become 26; read after
        // the append, the base would point past this box.
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const Vec3& v : box->vertices()) vertices.push_back(v + centers[i]);
        normals.insert(normals.end(), box->normals().begin(), box->normals().end());
        uv.insert(uv.end(), box->uv().begin(), box->uv().end());
        for (uint32_t t : box->GetTriangles(0)) triangles.push_back(base + t);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetAllTriangles(std::move(triangles));
    return mesh;
}

std::shared_ptr<Mesh> Plane(MeshParams& p) {
    PlaneOptions o;
    o.size = p.Vector2("size", o.size, 1e-4f, kMaxSize);
    // The order is x, then z, so the second entry goes to subdivisionsZ, just as size.y holds the
    // z extent.
    int sub[2] = {1, 1};
    p.Ints("subdivisions", sub, 2, 1, 1024);
    o.subdivisionsX = sub[0];
    o.subdivisionsZ = sub[1];
    // Negative values are allowed and run the texture backwards across the plane.
    o.uvScale = p.Float("uvScale", o.uvScale, -1e4f, 1e4f);
    return p.ok() ? BuildPlane(o) : nullptr;
}

std::shared_ptr<Mesh> Cylinder(MeshParams& p) {
    CylinderOptions o;
    o.radius = p.Float("radius", o.radius, 1e-4f, kMaxSize);
    o.height = p.Float("height", o.height, 1e-4f, kMaxSize);
    o.segments = p.Int("segments", o.segments, 3, kMaxSegments);
    o.heightSegments = p.Int("heightSegments", o.heightSegments, 1, kMaxSegments);
    o.capped = p.Bool("capped", o.capped);
    return p.ok() ? BuildCylinder(o) : nullptr;
}

std::shared_ptr<Mesh> Sphere(MeshParams& p) {
    SphereOptions o;
    o.radius = p.Float("radius", o.radius, 1e-4f, kMaxSize);
    o.segments = p.Int("segments", o.segments, 3, kMaxSegments);
    o.rings = p.Int("rings", o.rings, 2, kMaxSegments);
    return p.ok() ? BuildSphere(o) : nullptr;
}

std::shared_ptr<Mesh> Capsule(MeshParams& p) {
    CapsuleOptions o;
    o.radius = p.Float("radius", o.radius, 1e-4f, kMaxSize);
    // Zero is accepted here, unlike the radius, because a capsule shorter than 2 * radius is
    // raised to that length: radius 0.5 with height 0 gives a height of 1.
    o.height = p.Float("height", o.height, 0.0f, kMaxSize);
    o.segments = p.Int("segments", o.segments, 3, kMaxSegments);
    o.hemisphereRings = p.Int("rings", o.hemisphereRings, 1, kMaxSegments);
    return p.ok() ? BuildCapsule(o) : nullptr;
}

std::shared_ptr<Mesh> Wedge(MeshParams& p) {
    WedgeOptions o;
    o.length = p.Float("length", o.length, 1e-4f, kMaxSize);
    o.width = p.Float("width", o.width, 1e-4f, kMaxSize);
    o.height = p.Float("height", o.height, 1e-4f, kMaxSize);
    return p.ok() ? BuildWedge(o) : nullptr;
}

std::shared_ptr<Mesh> Wheel(MeshParams& p) {
    WheelOptions o;
    o.radius = p.Float("radius", o.radius, 0.01f, 10.0f);
    o.width = p.Float("width", o.width, 0.01f, 10.0f);
    // Must follow the radius read, which supplies both the default and the upper limit. A radius
    // of 0.4 gives a default rim of 0.26 and permits up to 0.4, though BuildWheel then clamps the
    // rim to 0.95 of the radius, here 0.38.
    o.rimRadius = p.Float("rimRadius", o.radius * 0.65f, 0.005f, o.radius);
    o.segments = p.Int("segments", o.segments, 8, kMaxSegments);
    o.spokes = p.Int("spokes", o.spokes, 0, 24);
    o.brakeDisk = p.Bool("brakeDisk", o.brakeDisk);
    return p.ok() ? BuildWheel(o) : nullptr;
}

std::shared_ptr<Mesh> Road(MeshParams& p) {
    RoadOptions o;
    o.path = p.Points("points");
    o.width = p.Float("width", o.width, 0.01f, 1000.0f);
    o.uvLength = p.Float("uvLength", o.uvLength, 0.01f, 1e5f);
    o.acrossSegments = p.Int("acrossSegments", o.acrossSegments, 1, 64);
    o.closedLoop = p.Bool("closedLoop", o.closedLoop);
    // Testing ok() first avoids a second message when the list was malformed, since Points returns
    // an empty list then too. An absent list leaves ok() true and is reported here.
    if (p.ok() && o.path.size() < 2) {
        Log::Error("Mesh builder 'road': parameter 'points' needs at least two points");
        return nullptr;
    }
    return p.ok() ? BuildRoad(o) : nullptr;
}

// Building a whole kit for one part is wasteful when content asks for every part of the same
// car, so kits are kept by their options.
std::shared_ptr<Mesh> CarPartMesh(MeshParams& p, const json& description) {
    CarKitOptions o;
    const std::string part = p.String("part", "body");
    o.length = p.Float("length", o.length, 0.0f, 100.0f);
    o.width = p.Float("width", o.width, 0.0f, 100.0f);
    o.height = p.Float("height", o.height, 0.0f, 100.0f);
    o.roofHeight = p.Float("roofHeight", o.roofHeight, 0.0f, 100.0f);
    o.wheelbase = p.Float("wheelbase", o.wheelbase, 0.0f, 100.0f);
    o.track = p.Float("track", o.track, 0.0f, 100.0f);
    o.wheelRadius = p.Float("wheelRadius", o.wheelRadius, 0.0f, 100.0f);
    o.groundClearance = p.Float("groundClearance", o.groundClearance, 0.0f, 100.0f);
    o.bonnetLength = p.Float("bonnetLength", o.bonnetLength, 0.0f, 100.0f);
    o.trunkLength = p.Float("trunkLength", o.trunkLength, 0.0f, 100.0f);
    o.windshieldLength = p.Float("windshieldLength", o.windshieldLength, 0.0f, 100.0f);
    o.rearWindowLength = p.Float("rearWindowLength", o.rearWindowLength, 0.0f, 100.0f);
    o.noseHeight = p.Float("noseHeight", o.noseHeight, 0.0f, 100.0f);
    o.tailHeight = p.Float("tailHeight", o.tailHeight, 0.0f, 100.0f);
    o.roofWidth = p.Float("roofWidth", o.roofWidth, 0.0f, 1.0f);
    o.lengthSegments = p.Int("lengthSegments", o.lengthSegments, 24, 400);
    if (!p.ok()) return nullptr;

    // The key is a copy of the parameters without the part name, so {"length": 4, "part": "body"}
    // and {"length": 4, "part": "door_fl"} both become {"length":4} and share a kit.
    // nlohmann::json sorts object keys, so their order in the content doesn't matter. Writing 4.0
    // instead of 4 merely makes a second, equal kit.
    json key = description.contains("params") ? description["params"] : description;
    if (key.is_object()) {
        key.erase("part");
        key.erase("builder");
    }
    static std::mutex mutex;
    static std::map<std::string, CarKit> kits;
    // Held through the build and the clone, so two threads asking for the same car build its kit
    // once. Kits are never removed, and map entries don't move, so the part pointer below stays
    // valid.
    std::lock_guard lock(mutex);
    auto it = kits.find(key.dump());
    if (it == kits.end()) it = kits.emplace(key.dump(), BuildCarKit(o)).first;
    const CarPart* found = it->second.Find(part);
    if (!found) {
        Log::Error("Mesh builder 'car': no part named '{}'", part);
        return nullptr;
    }
    // Callers own and may deform their mesh, so hand out a copy of the cached one.
    return found->mesh->Clone();
}

// Filled on the first call. "car" is absent because CarPartMesh also needs the whole description
// for its cache key and so doesn't fit the Builder signature; BuildMesh and MeshBuilderNames
// handle it by name.
const std::map<std::string, Builder>& Builders() {
    static const std::map<std::string, Builder> builders = {
        {"box", Box},       {"boxes", Boxes},     {"plane", Plane}, {"cylinder", Cylinder},
        {"sphere", Sphere}, {"capsule", Capsule}, {"wedge", Wedge}, {"ramp", Wedge},
        {"wheel", Wheel},   {"road", Road},
    };
    return builders;
}

}  // namespace

std::shared_ptr<Mesh> FallbackMesh() {
    BoxOptions o;
    o.size = Vec3(0.25f, 0.25f, 0.25f);
    auto mesh = BuildBox(o);
    mesh->name = "Fallback";
    return mesh;
}

// Names come out in alphabetical order from the map, with "car" added at the end.
std::vector<std::string> MeshBuilderNames() {
    std::vector<std::string> names;
    for (const auto& [name, fn] : Builders()) names.push_back(name);
    names.push_back("car");
    return names;
}

std::shared_ptr<Mesh> BuildMesh(const json& description) {
    if (!description.is_object() || !description.contains("builder") ||
        !description["builder"].is_string()) {
        Log::Error("Mesh description needs a \"builder\" name: {}", description.dump());
        return FallbackMesh();
    }
    const std::string name = description["builder"].get<std::string>();
    // Once a "params" object exists, it is the sole source of parameters: keys beside "builder"
    // are neither read nor warned about. The pointer refers into the description, which outlives
    // the reader.
    const json* params = &description;
    if (description.contains("params")) {
        params = &description["params"];
        if (!params->is_object()) {
            Log::Error("Mesh builder '{}': \"params\" must be an object", name);
            return FallbackMesh();
        }
    }
    MeshParams reader(*params, name);
    std::shared_ptr<Mesh> mesh;
    if (name == "car") {
        mesh = CarPartMesh(reader, description);
    } else {
        auto it = Builders().find(name);
        if (it == Builders().end()) {
            Log::Error("Unknown mesh builder '{}'", name);
            return FallbackMesh();
        }
        mesh = it->second(reader);
    }
    // Builders return null after logging their own error, so no further message is needed here.
    // The unused-key check runs just after a successful build, when all reads have been made.
    if (!mesh) return FallbackMesh();
    reader.WarnUnused();
    return mesh;
}

}  // namespace engine
