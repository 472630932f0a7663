/*
 * Turns a stored builder name and JSON parameters into a mesh, built on the first sharedMesh()
 * call and cached until SetParams drops it.
 */
#include "engine/render/data/MeshDescription.h"

#include <nlohmann/json.hpp>

#include "engine/core/Reflect.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/MeshFactory.h"

namespace engine {

template <>
struct FieldIO<MeshDescription::Params> {
    static void Read(MeshDescription::Params& v, const json& j, LoadContext& c) {
        // Anything but an object leaves the earlier parameters in place.
        if (!j.is_object()) return c.Warn("", "expected an object of builder parameters");
        v.value = std::make_shared<json>(j);
    }
    static json Write(const MeshDescription::Params& v, SaveContext&) {
        return v.value ? *v.value : json::object();
    }
};

ENGINE_REGISTER(MeshDescription)

void MeshDescription::Reflect(TypeBuilder<MeshDescription>& t) {
    t.Field("builder", &MeshDescription::builder);
    t.Field("params", &MeshDescription::params_);
}

// Starts from an empty object because params() dereferences the pointer unchecked.
MeshDescription::MeshDescription() : params_{std::make_shared<json>(json::object())} {}
MeshDescription::~MeshDescription() = default;

const json& MeshDescription::params() const {
    return *params_.value;
}

void MeshDescription::SetParams(const json& params) {
    // Allocates anew instead of editing in place, so a copied Params sharing the old pointer keeps
    // its values.
    params_.value = std::make_shared<json>(params);
    // Holders of the old mesh keep it alive.
    mesh_.reset();
}

std::shared_ptr<Mesh> MeshDescription::Build() const {
    json description = json::object();
    description["builder"] = builder;
    description["params"] = params_.value ? *params_.value : json::object();
    auto mesh = BuildMesh(description);
    // The fallback keeps its own name, so a failed build stays recognisable.
    if (mesh->name != "Fallback") mesh->name = name;
    return mesh;
}

const std::shared_ptr<Mesh>& MeshDescription::sharedMesh() {
    if (!mesh_) mesh_ = Build();
    return mesh_;
}

}  // namespace engine
