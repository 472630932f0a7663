/*
 * Loads assets and templates by name from JSON files under the content root and keeps them in one
 * process-wide store. A load first looks in the store, then checks the name, reads the file and
 * adds the new object. The store owns everything, and callers get raw pointers that last until
 * UnloadAll or until Add puts another object under the same name. Failures are logged, return null
 * and are not remembered, so the next call tries the file again.
 */
#include "engine/core/Assets.h"

#include <nlohmann/json.hpp>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/TextFile.h"

namespace engine {
namespace {
// The two maps are separate, so an asset and a template may share a name. std::less<> allows
// lookup by string_view without building a string.
struct Store {
    std::filesystem::path root = CARSANDBOX_CONTENT_DIR;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
};
Store& S() {
    static Store s;
    return s;
}

// Asset names are relative paths inside their content folder: no absolute paths, no "..".
bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    std::filesystem::path p(name);
    // Compares whole path components, so "a/../b" is refused while "a..b" is allowed.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

void Template::Reflect(TypeBuilder<Template>&) {}
ENGINE_REGISTER(Template)
void Asset::Reflect(TypeBuilder<Asset>&) {}
ENGINE_REGISTER(Asset)

Template::Template() : tree_(std::make_unique<json>(json::object())) {}
Template::~Template() = default;
// Copies the tree, so later changes to the caller's JSON do not reach the template.
void Template::SetTree(const json& tree) {
    *tree_ = tree;
}

// Affects later file reads only; objects already in the store stay as they are.
void Assets::SetContentRoot(const std::filesystem::path& root) {
    S().root = root;
}
const std::filesystem::path& Assets::ContentRoot() {
    return S().root;
}

bool Assets::ReadJsonFile(const std::filesystem::path& path, json& out) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        Log::Error("Cannot open {}", path.string());
        return false;
    }
    try {
        // parse throws before the assignment happens, so `out` keeps its old value on bad input.
        out = json::parse(text);
    } catch (const json::exception& e) {  // bad syntax, or a number out of range (1e999)
        Log::Error("{} is not valid JSON: {}", path.string(), e.what());
        return false;
    }
    return true;
}

Object* Assets::Load(std::string_view name, const TypeInfo& type) {
    Store& s = S();
    // Comes before the name check, so an object put in by Add is found under whatever name it has.
    // A stored asset of a derived type is accepted; an unrelated type gives null without reading
    // the file.
    if (auto it = s.assets.find(name); it != s.assets.end()) {
        if (!it->second->GetType().IsA(type)) {
            Log::Error("Asset '{}' is a {}, not a {}", name, it->second->GetType().name, type.name);
            return nullptr;
        }
        return it->second.get();
    }
    if (!SafeName(name)) {
        Log::Error("Asset name '{}' is not a plain content name", name);
        return nullptr;
    }
    std::filesystem::path path = s.root / "assets" / (std::string(name) + ".json");
    json j;
    if (!ReadJsonFile(path, j)) return nullptr;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        Log::Error("{}: an asset file needs a \"type\"", path.string());
        return nullptr;
    }
    const TypeInfo* actual = TypeRegistry::Find(j["type"].get<std::string>());
    if (!actual || actual->kind != TypeKind::Asset || !actual->create) {
        Log::Error("{}: '{}' is not an asset type", path.string(), j["type"].get<std::string>());
        return nullptr;
    }
    // Checked before anything is created, so a request for the wrong type leaves no entry in the
    // store.
    if (!actual->IsA(type)) {
        Log::Error("Asset '{}' is a {}, not a {}", name, actual->name, type.name);
        return nullptr;
    }
    std::unique_ptr<Object> made = actual->create();
    // The cast relies on the TypeKind::Asset check above, since create returns a plain Object
    // pointer.
    std::unique_ptr<Asset> asset(static_cast<Asset*>(made.release()));
    asset->name = std::string(name);
    Asset* raw = asset.get();
    // Listed before its fields are read, so assets that refer to each other terminate.
    s.assets.emplace(std::string(name), std::move(asset));
    LoadContext ctx;
    ctx.source = path.string();
    actual->ForEachField([&](const FieldInfo& f) {
        auto it = j.find(f.name);
        // A field missing from the file keeps the value it got at construction.
        if (it == j.end()) return;
        ctx.currentField = f.name;
        f.read(*raw, *it, ctx);
    });
    // With A and B referring to each other, loading A loads B, whose lookup of A returns the
    // stored A with its fields only partly read. B's OnLoaded therefore runs before A's and must
    // not count on A being complete.
    raw->OnLoaded();
    return raw;
}

Template* Assets::LoadTemplate(std::string_view name) {
    Store& s = S();
    if (auto it = s.templates.find(name); it != s.templates.end()) return it->second.get();
    if (!SafeName(name)) {
        Log::Error("Template name '{}' is not a plain content name", name);
        return nullptr;
    }
    std::filesystem::path path = s.root / "templates" / (std::string(name) + ".json");
    json j;
    if (!ReadJsonFile(path, j)) return nullptr;
    if (!j.is_object()) {
        Log::Error("{}: a template is one object", path.string());
        return nullptr;
    }
    auto t = std::make_unique<Template>();
    t->name = std::string(name);
    t->SetTree(j);
    Template* raw = t.get();
    s.templates.emplace(std::string(name), std::move(t));
    return raw;
}

// Takes ownership and files the object under its current name, so the name must be set beforehand.
// An existing entry with that name is destroyed. Templates go to their own map, where LoadTemplate
// finds them and Load does not.
Asset* Assets::Add(std::unique_ptr<Asset> asset) {
    if (!asset) return nullptr;
    Asset* raw = asset.get();
    if (auto* t = dynamic_cast<Template*>(raw)) {
        asset.release();
        S().templates[t->name] = std::unique_ptr<Template>(t);
        return raw;
    }
    S().assets[raw->name] = std::move(asset);
    return raw;
}

// Destroys every stored object, so pointers from earlier loads must not be used afterwards. The
// content root is kept.
void Assets::UnloadAll() {
    S().assets.clear();
    S().templates.clear();
}

}  // namespace engine
