// Builds a scene object tree (or a whole scene file) from arbitrary bytes, runs one frame and
// tears it down. Every registered engine and game type can be named, so a fuzzed file reaches
// each component's field reading and its creation steps.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSerializer.h"
#include "engine/physics/PhysicsModule.h"

namespace {

engine::Runtime& SharedRuntime() {
    static engine::Runtime* runtime = [] {
        engine::Log::SetEcho(false);
        engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
        auto* rt = new engine::Runtime();
        rt->AddModule(std::make_unique<engine::PhysicsModule>());
        return rt;
    }();
    return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Runtime& rt = SharedRuntime();
    const auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    if (doc.contains("objects")) {
        engine::SceneSerializer::BuildScene(doc, "fuzz");
    } else if (engine::GameObject* root = engine::SceneSerializer::Build(doc, nullptr, "fuzz")) {
        rt.Frame(1.0f / 60.0f);
        engine::Object::DestroyImmediate(root);
    }
    rt.Frame(1.0f / 60.0f);
    for (engine::GameObject* go : rt.activeScene().GetRootGameObjects())
        engine::Object::DestroyImmediate(go);
    return 0;
}
