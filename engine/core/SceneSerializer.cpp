/*
 * Turns JSON trees into live game objects and back. Loading takes two passes inside the runtime's
 * loading bracket: TreeBuilder first creates the objects and components, noting their ids in a
 * LoadContext and their JSON in pending, and ReadAllFields then fills the fields, when objects
 * from further down the file exist too. FinishLoading runs the creation steps after that. Saving
 * also takes two passes: AssignIds numbers the objects and components, then SaveObject writes them
 * with those numbers.
 */
#include "engine/core/SceneSerializer.h"

#include <nlohmann/json.hpp>

#include <deque>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Bounds the recursion in Create. The top object is at depth 0, so depth 128 is still built and
// 129 is refused. Templates count as well, which ends a template that places itself.
constexpr int kMaxDepth = 128;

// Holds borrowed pointers: fields points into the parsed JSON and ctx into TreeBuilder::contexts,
// so both must stay where they are until ReadAllFields has run.
struct PendingFields {
    Component* component;
    const json* fields;
    LoadContext* ctx;
};

class TreeBuilder {
public:
    // A deque, because adding at its end leaves references to earlier elements valid. Pending
    // entries and callers up the stack hold such references while templates add contexts.
    std::deque<LoadContext> contexts;
    std::vector<PendingFields> pending;

    LoadContext& NewContext(const std::string& source) {
        contexts.emplace_back();
        contexts.back().source = source;
        return contexts.back();
    }

    // A header entry of the wrong kind is skipped with a warning naming the entry.
    static bool IsKind(const json& j, const char* key, bool ok, const char* expected,
                       const LoadContext& ctx, const std::string& owner) {
        // Callers check contains(key) first, since operator[] on a const json requires the key to
        // exist. The quoted value is cut to 60 bytes to keep the message short.
        if (!ok)
            Log::Warning("{}: '{}': \"{}\" must be {}, not {}; ignored", ctx.source, owner, key,
                         expected, j[key].dump().substr(0, 60));
        return ok;
    }

    void ReadTransform(Transform* t, const json& j, LoadContext& ctx) {
        if (!j.is_object()) {
            Log::Warning("{}: '{}': \"transform\" must be an object; ignored", ctx.source,
                         t->gameObject()->name);
            return;
        }
        // Starts from the present values, so a missing key changes nothing: a template placed with
        // just a "position" keeps its own rotation and scale.
        Vec3 p = t->localPosition(), s = t->localScale();
        Quat r = t->localRotation();
        ctx.currentField = "transform";
        if (j.contains("position")) FieldIO<Vec3>::Read(p, j["position"], ctx);
        if (j.contains("rotation")) FieldIO<Quat>::Read(r, j["rotation"], ctx);
        if (j.contains("scale")) FieldIO<Vec3>::Read(s, j["scale"], ctx);
        t->SetLocalPosition(p);
        t->SetLocalRotation(r);
        t->SetLocalScale(s);
    }

    // Runs twice for the root of a template, first with the template's JSON and then with the
    // placing entry, so the second overrides just what it names.
    void ReadHeader(GameObject* go, const json& j, LoadContext& ctx) {
        if (j.contains("name") &&
            IsKind(j, "name", j["name"].is_string(), "a string", ctx, go->name))
            go->name = j["name"].get<std::string>();
        if (j.contains("tag") && IsKind(j, "tag", j["tag"].is_string(), "a string", ctx, go->name))
            go->tag = j["tag"].get<std::string>();
        if (j.contains("layer")) {
            const json& l = j["layer"];
            // Accepts a number or a layer name. A value of another kind becomes -1, which the
            // range check below reports.
            int layer = l.is_number_integer() ? l.get<int>()
                        : l.is_string()       ? Layers::NameToLayer(l.get<std::string>())
                                              : -1;
            if (layer < 0 || layer >= Layers::kCount)
                Log::Warning("{}: object '{}' has unknown layer {}", ctx.source, go->name,
                             l.dump());
            else
                go->SetLayer(layer);
        }
        if (j.contains("active") &&
            IsKind(j, "active", j["active"].is_boolean(), "true or false", ctx, go->name))
            go->SetActive(j["active"].get<bool>());
        if (j.contains("transform")) ReadTransform(go->transform(), j["transform"], ctx);
        if (j.contains("id") &&
            IsKind(j, "id", j["id"].is_number_integer(), "a whole number", ctx, go->name))
            ctx.locals[j["id"].get<long long>()] = go;
    }

    // Returns null when the entry cannot be built. The loops over children ignore the result, so
    // one bad child costs its own subtree and its siblings still load.
    GameObject* Create(const json& j, Transform* parent, LoadContext& ctx, int depth) {
        if (depth > kMaxDepth) {
            Log::Error("{}: objects nested deeper than {}; the rest is skipped", ctx.source,
                       kMaxDepth);
            return nullptr;
        }
        if (!j.is_object()) {
            Log::Error("{}: an object entry must be a JSON object", ctx.source);
            return nullptr;
        }
        if (j.contains("template")) return CreateFromTemplate(j, parent, ctx, depth);

        GameObject* go = GameObject::Create("GameObject", parent);
        if (!go) return nullptr;
        ReadHeader(go, j, ctx);
        if (j.contains("components")) {
            const json& comps = j["components"];
            if (!comps.is_array())
                Log::Error("{}: '{}': components must be a list", ctx.source, go->name);
            else
                for (const auto& cj : comps) AddComponent(go, cj, ctx);
        }
        if (j.contains("children")) {
            const json& kids = j["children"];
            if (!kids.is_array())
                Log::Error("{}: '{}': children must be a list", ctx.source, go->name);
            else
                for (const auto& kj : kids) Create(kj, go->transform(), ctx, depth + 1);
        }
        return go;
    }

    void AddComponent(GameObject* go, const json& cj, LoadContext& ctx) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            Log::Error("{}: '{}': a component needs a \"type\"", ctx.source, go->name);
            return;
        }
        std::string type = cj["type"].get<std::string>();
        Component* c = go->AddComponent(type);
        if (!c) return;  // logged by AddComponent
        if (cj.contains("enabled") &&
            IsKind(cj, "enabled", cj["enabled"].is_boolean(), "true or false", ctx, go->name))
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(cj["enabled"].get<bool>());
        if (cj.contains("id") &&
            IsKind(cj, "id", cj["id"].is_number_integer(), "a whole number", ctx, go->name))
            ctx.locals[cj["id"].get<long long>()] = c;
        // Fields wait until the whole tree exists, because one may refer to an id that has not
        // been read yet.
        pending.push_back({c, &cj, &ctx});
    }

    GameObject* CreateFromTemplate(const json& j, Transform* parent, LoadContext& ctx, int depth) {
        if (!j["template"].is_string()) {
            Log::Error("{}: \"template\" must name a template", ctx.source);
            return nullptr;
        }
        std::string name = j["template"].get<std::string>();
        Template* t = Assets::LoadTemplate(name);
        if (!t) {
            Log::Error("{}: template '{}' could not be loaded", ctx.source, name);
            return nullptr;
        }
        // Each placement gets ids of its own, so a template placed twice, or one that shares an id
        // with the placing file, does not clash.
        LoadContext& inner = NewContext("template " + name);
        GameObject* go = Create(t->tree(), parent, inner, depth + 1);
        if (!go) return nullptr;
        // Read with the outer context, so an "id" on the placing entry makes the template's root
        // known to the placing file. The template's inner ids stay in the inner context.
        ReadHeader(go, j, ctx);
        // A placed template can carry more: components and children added to its root, read
        // with the placing file's ids.
        if (j.contains("components")) {
            if (!j["components"].is_array())
                Log::Error("{}: '{}': components must be a list", ctx.source, go->name);
            else
                for (const auto& cj : j["components"]) AddComponent(go, cj, ctx);
        }
        if (j.contains("children")) {
            if (!j["children"].is_array())
                Log::Error("{}: '{}': children must be a list", ctx.source, go->name);
            else
                for (const auto& kj : j["children"]) Create(kj, go->transform(), ctx, depth + 1);
        }
        return go;
    }

    void ReadAllFields() {
        for (auto& p : pending) {
            const TypeInfo& type = p.component->GetType();
            const json& fields = *p.fields;
            // Goes by the type's fields and not by the JSON keys; a field the file leaves out
            // keeps the value the component was created with.
            type.ForEachField([&](const FieldInfo& f) {
                auto it = fields.find(f.name);
                if (it == fields.end()) return;
                p.ctx->currentField = f.name;
                f.read(*p.component, *it, *p.ctx);
            });
            // A second look, from the side of the file, reports keys that match no field, such as
            // a misspelt name. The three skipped keys were dealt with in AddComponent.
            for (const auto& item : fields.items()) {
                const std::string& key = item.key();  // lambdas cannot capture a binding
                if (key == "type" || key == "id" || key == "enabled") continue;
                bool known = false;
                type.ForEachField([&](const FieldInfo& f) { known = known || f.name == key; });
                if (!known) Log::Warning("{}: {} has no field '{}'", p.ctx->source, type.name, key);
            }
        }
    }
};

json SaveObject(const GameObject& go, SaveContext& ctx) {
    json j = json::object();
    j["name"] = go.name;
    // at() throws for an object without an id, so AssignIds must have covered the whole tree
    // before this runs.
    j["id"] = ctx.locals.at(&go);
    // Tag, layer and active state are written just when they differ from the usual ones, which
    // keeps files short.
    if (go.tag != "Untagged") j["tag"] = go.tag;
    if (go.layer() != 0) j["layer"] = go.layer();
    if (!go.activeSelf()) j["active"] = false;
    const Transform* t = go.transform();
    const Quat& r = t->localRotation();
    j["transform"] = {{"position", FieldIO<Vec3>::Write(t->localPosition(), ctx)},
                      {"rotation", json::array({r.x, r.y, r.z, r.w})},
                      {"scale", FieldIO<Vec3>::Write(t->localScale(), ctx)}};
    json comps = json::array();
    for (const auto& c : go.components()) {
        // The transform has its own entry above. Dead components were given no id, so looking one
        // up below would throw.
        if (!c->IsAlive() || c.get() == t) continue;
        json cj = json::object();
        cj["type"] = TypeRegistry::FileName(c->GetType());
        cj["id"] = ctx.locals.at(c.get());
        if (!c->IsEnabledSelf()) cj["enabled"] = false;
        c->GetType().ForEachField([&](const FieldInfo& f) { f.write(*c, cj, ctx); });
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    json kids = json::array();
    for (const Transform* child : t->children())
        kids.push_back(SaveObject(*child->gameObject(), ctx));
    if (!kids.empty()) j["children"] = std::move(kids);
    return j;
}

void AssignIds(const GameObject& root, SaveContext& ctx) {
    // Continues after the ids already given, so they stay unique across the roots of a scene. A
    // root with one component and one bare child takes 1, 2 and 3, and the next root starts at 4.
    long long next = static_cast<long long>(ctx.locals.size()) + 1;
    std::vector<const GameObject*> stack{&root};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        ctx.locals[go] = next++;
        for (const auto& c : go->components())
            if (c->IsAlive() && c.get() != go->transform()) ctx.locals[c.get()] = next++;
        const auto& kids = go->transform()->children();
        // Pushed in reverse so that the first child is popped first, which numbers objects in the
        // order SaveObject writes them.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
}

}  // namespace

GameObject* SceneSerializer::Build(const json& tree, Transform* parent, const std::string& source,
                                   const Pose* pose) {
    Runtime* rt = Runtime::Current();
    if (!rt) {
        Log::Error("{}: cannot build objects without a runtime", source);
        return nullptr;
    }
    rt->BeginLoading();
    TreeBuilder b;
    GameObject* root = b.Create(tree, parent, b.NewContext(source), 0);
    b.ReadAllFields();
    // Placed after the file's own transform, which it overrides, and before FinishLoading, so that
    // Awake already sees the final position.
    if (root && pose) root->transform()->SetPositionAndRotation(pose->position, pose->rotation);
    // Needed even when root is null, as it closes the bracket opened above; without it the runtime
    // would go on loading and hold back Awake for new components.
    rt->FinishLoading({root});
    return root;
}

bool SceneSerializer::BuildScene(const json& sceneFile, const std::string& source) {
    Runtime* rt = Runtime::Current();
    if (!rt) return false;
    // The shape is checked before BeginLoading, so an early return leaves the loading count
    // untouched.
    if (!sceneFile.is_object() || !sceneFile.contains("objects") ||
        !sceneFile["objects"].is_array()) {
        Log::Error("{}: a scene file needs an \"objects\" list", source);
        return false;
    }
    // The scene's name is its file's; a "name" entry is for people and must still be text.
    if (sceneFile.contains("name") && !sceneFile["name"].is_string())
        Log::Warning("{}: the scene's \"name\" must be a string; ignored", source);
    // Settings are in place before any object is created, so an Awake can already read them from
    // the active scene.
    if (sceneFile.contains("settings")) {
        if (sceneFile["settings"].is_object())
            rt->activeScene().SetSettings(sceneFile["settings"]);
        else
            Log::Warning("{}: \"settings\" must be an object; the scene keeps its defaults",
                         source);
    }
    rt->BeginLoading();
    TreeBuilder b;
    // One context serves the whole file, so objects under different roots share one set of ids.
    LoadContext& ctx = b.NewContext(source);
    std::vector<GameObject*> roots;
    // An entry that fails leaves a null, which FinishLoading skips; the rest of the scene still
    // loads and the result is still true.
    for (const auto& oj : sceneFile["objects"]) roots.push_back(b.Create(oj, nullptr, ctx, 0));
    b.ReadAllFields();
    rt->FinishLoading(roots);
    return true;
}

json SceneSerializer::SaveTree(const GameObject& root) {
    SaveContext ctx;
    AssignIds(root, ctx);
    return SaveObject(root, ctx);
}

json SceneSerializer::SaveScene(const Scene& scene) {
    SaveContext ctx;
    // All roots are numbered before the first is written, so a field in the first root can refer
    // to an object in the last.
    for (Transform* t : scene.roots()) AssignIds(*t->gameObject(), ctx);
    json objects = json::array();
    for (Transform* t : scene.roots()) objects.push_back(SaveObject(*t->gameObject(), ctx));
    // The json library reads a braced list of pairs that start with a string as an object, so this
    // gives two keys and not nested arrays.
    json out = {{"name", scene.name()}, {"objects", objects}};
    if (!scene.settings().empty()) out["settings"] = scene.settings();
    return out;
}

}  // namespace engine
