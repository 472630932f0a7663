#pragma once
// A mesh asset: a builder name and its parameters (see mesh/MeshFactory.h), e.g.
// content/assets/crate.json: {"type": "MeshDescription", "builder": "box",
//                             "params": {"size": [1, 1, 1], "subdivisions": 2}}
// The mesh is built on first use and shared by every filter that names the asset; a filter
// that deforms it takes its own copy (MeshFilter::mesh()).
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"

namespace engine {

class Mesh;

class MeshDescription final : public Asset {
    ENGINE_TYPE(MeshDescription, Asset)

    MeshDescription();
    ~MeshDescription() override;

    std::string builder;
    const nlohmann::json& params() const;
    void SetParams(const nlohmann::json& params);

    // The shared mesh (never null: a bad description gives the logged fallback mesh).
    const std::shared_ptr<Mesh>& sharedMesh();
    // A fresh mesh from the description.
    std::shared_ptr<Mesh> Build() const;

    // Designer-field form of the parameters.
    struct Params {
        std::shared_ptr<nlohmann::json> value;
    };

private:
    Params params_;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
