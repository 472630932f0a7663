/*
 * Converts mesh and material slots to JSON and back. Writing prefers an asset name; for an object
 * made at run time it records the object in a weak-pointer table and writes its instance id, which
 * reading looks up again. Such an id therefore resolves only within the same run, and only while
 * something still owns the object.
 */
#include "engine/render/components/SharedHandles.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/render/components/SharedHandlesIO.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/data/MeshDescription.h"
#include "engine/render/mesh/MeshFactory.h"

namespace engine {
namespace {

// Maps instance ids to weak pointers, so being listed here does not keep an object alive.
template <class T>
class LiveTable {
public:
    void Remember(const std::shared_ptr<T>& p) {
        if (!p) return;
        // Drop entries whose object is gone now and then, so the table stays small.
        if (++inserts_ % 256 == 0) {
            // Runs on every 256th non-null Remember call, repeats included. erase returns the next
            // iterator, so the loop never advances from a removed entry.
            for (auto it = table_.begin(); it != table_.end();)
                it = it->second.expired() ? table_.erase(it) : std::next(it);
        }
        table_[p->GetInstanceID()] = p;
    }
    // An unknown id and an expired object both give null. A hit returns shared ownership, so the
    // object cannot vanish while the caller holds the result.
    std::shared_ptr<T> Find(int id) const {
        auto it = table_.find(id);
        return it == table_.end() ? nullptr : it->second.lock();
    }

private:
    std::unordered_map<int, std::weak_ptr<T>> table_;
    unsigned inserts_ = 0;
};

LiveTable<Mesh>& Meshes() {
    static LiveTable<Mesh> t;
    return t;
}
LiveTable<Material>& Materials() {
    static LiveTable<Material> t;
    return t;
}

}  // namespace

void RememberMesh(const std::shared_ptr<Mesh>& mesh) {
    Meshes().Remember(mesh);
}
std::shared_ptr<Mesh> FindLiveMesh(int id) {
    return Meshes().Find(id);
}
void RememberMaterial(const std::shared_ptr<Material>& m) {
    Materials().Remember(m);
}
std::shared_ptr<Material> FindLiveMaterial(int id) {
    return Materials().Find(id);
}

// The failing lookups and the unrecognised form return without touching v, so the previous mesh
// stays. Only an explicit null clears it.
void FieldIO<MeshRef>::Read(MeshRef& v, const json& j, LoadContext& c) {
    if (j.is_null()) {
        v = {};
    } else if (j.is_string()) {
        auto* asset = Assets::Load<MeshDescription>(j.get<std::string>());
        if (!asset) return c.Warn("", "no mesh asset '" + j.get<std::string>() + "'");
        v.mesh = asset->sharedMesh();
        v.asset = asset->name;
    } else if (j.is_object() && j.contains("mesh")) {
        const json& id = j["mesh"];
        auto live = id.is_number_integer() ? FindLiveMesh(id.get<int>()) : nullptr;
        if (!live) return c.Warn("", "mesh " + id.dump() + " is gone");
        v.mesh = live;
        // A leftover asset name would make Write save that asset instead of this mesh.
        v.asset.clear();
    } else if (j.is_object() && j.contains("builder")) {
        v.mesh = BuildMesh(j);
        v.asset.clear();
    } else {
        c.Warn("", "expected a mesh asset name or a builder description");
    }
}

void FieldIO<MeshRef>::Write(const MeshRef& v, json& out, SaveContext&) {
    if (!v.mesh) {
        out = nullptr;
    } else if (!v.asset.empty()) {
        out = v.asset;
    } else {
        // The id is useful only if the table knows it, so the mesh is registered before its id is
        // handed out.
        RememberMesh(v.mesh);
        out = json{{"mesh", v.mesh->GetInstanceID()}};
    }
}

void FieldIO<MaterialSlot>::Read(MaterialSlot& v, const json& j, LoadContext& c) {
    // Cleared before anything is looked up, so a name or id that fails to resolve leaves an empty
    // slot, unlike the mesh reader.
    v = {};
    if (j.is_null()) return;
    if (j.is_string()) {
        auto* m = Assets::Load<Material>(j.get<std::string>());
        if (!m) return c.Warn("", "no material asset '" + j.get<std::string>() + "'");
        // keep stays null here, and Write takes that as the sign to save the material by name.
        v.ref = m;
    } else if (j.is_object() && j.contains("material")) {
        const json& id = j["material"];
        auto live = id.is_number_integer() ? FindLiveMaterial(id.get<int>()) : nullptr;
        if (!live) return c.Warn("", "material " + id.dump() + " is gone");
        v.keep = live;
        v.ref = live.get();
    } else {
        c.Warn("", "expected a material asset name");
    }
}

void FieldIO<MaterialSlot>::Write(const MaterialSlot& v, json& out, SaveContext&) {
    Material* m = v.get();
    if (!m) {
        out = nullptr;
    } else if (!v.keep) {
        out = m->name;  // an asset (or a material kept elsewhere under its name)
    } else {
        RememberMaterial(v.keep);
        out = json{{"material", m->GetInstanceID()}};
    }
}

}  // namespace engine
