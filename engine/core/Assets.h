#pragma once
// Assets: data loaded by name from the content folder, cached for the life of the process.
//   content/assets/<name>.json     {"type": "<registered asset type>", ...fields}
//   content/templates/<name>.json  one object tree (see SceneSerializer)
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"

namespace engine {

class Template;

class Assets {
public:
    static void SetContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();

    // The cached asset, loading it on first use. Null with a logged error when the file is
    // missing or malformed, or holds another type.
    static Object* Load(std::string_view name, const TypeInfo& type);
    template <class T>
    static T* Load(std::string_view name) {
        return static_cast<T*>(Load(name, T::StaticType()));
    }
    static Template* LoadTemplate(std::string_view name);

    // Registers an asset made in code (tests, generated data). Replaces one of the same name.
    static Asset* Add(std::unique_ptr<Asset> asset);
    static void UnloadAll();

    // Reads a JSON file; false with a logged error naming the file and the problem.
    static bool ReadJsonFile(const std::filesystem::path& path, nlohmann::json& out);
};

// A template (prefab): an object tree to spawn copies of.
class Template final : public Asset {
    ENGINE_TYPE(Template, Asset)
    Template();
    ~Template() override;
    const nlohmann::json& tree() const { return *tree_; }
    void SetTree(const nlohmann::json& tree);

private:
    std::unique_ptr<nlohmann::json> tree_;
};

}  // namespace engine
