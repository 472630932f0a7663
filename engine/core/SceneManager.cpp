/*
 * Turns a scene's build index, name or path into a loaded active scene. The LoadScene overloads
 * only check the request and queue it on the runtime for the end of the frame; LoadSceneNow does
 * the work at once, and the queued job ends there too. Both of its overloads lead to LoadFile,
 * which reads the JSON, replaces the active scene, builds the objects and then announces the
 * result. The build list is one process-wide vector shared by all of these calls.
 */
#include "engine/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSerializer.h"

namespace engine {
namespace {
std::vector<std::string>& BuildList() {
    static std::vector<std::string> list;
    return list;
}

// The file is parsed and checked before ResetActiveScene, because the reset destroys the current
// scene's objects: a missing or malformed file leaves the old scene running. The sceneLoaded event
// comes last, so its listeners see the objects already built.
bool LoadFile(const std::filesystem::path& path, const std::string& name, int index) {
    Runtime* rt = Runtime::Current();
    if (!rt) {
        Log::Error("Cannot load scene '{}' without a runtime", name);
        return false;
    }
    nlohmann::json file;
    if (!Assets::ReadJsonFile(path, file)) return false;
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        Log::Error("{}: a scene file needs an \"objects\" list", path.string());
        return false;
    }
    rt->ResetActiveScene(name, index);
    if (!SceneSerializer::BuildScene(file, path.string())) return false;
    rt->NotifySceneLoaded();
    SceneManager::sceneLoaded.Invoke(rt->activeScene());
    return true;
}
}  // namespace

bool SceneManager::LoadBuildList() {
    nlohmann::json j;
    auto path = Assets::ContentRoot() / "build.json";
    if (!Assets::ReadJsonFile(path, j)) return false;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Log::Error("{}: expected {{\"scenes\": [names]}}", path.string());
        return false;
    }
    // Names are gathered aside and replace the list only once every entry has proved to be a
    // string, so a failed load keeps the previous list.
    std::vector<std::string> names;
    for (const auto& e : j["scenes"]) {
        if (!e.is_string()) {
            Log::Error("{}: scene names must be strings", path.string());
            return false;
        }
        names.push_back(e.get<std::string>());
    }
    BuildList() = std::move(names);
    return true;
}

void SceneManager::SetBuildList(std::vector<std::string> names) {
    BuildList() = std::move(names);
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(BuildList().size());
}

std::string SceneManager::NameOfBuildIndex(int index) {
    if (index < 0 || index >= sceneCountInBuildSettings()) return "";
    return BuildList()[static_cast<size_t>(index)];
}

// With duplicate names the lowest index wins.
int SceneManager::BuildIndexOf(std::string_view name) {
    for (int i = 0; i < sceneCountInBuildSettings(); ++i)
        if (BuildList()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("LoadScene: build index {} is outside 0..{}", buildIndex,
                   sceneCountInBuildSettings() - 1);
        return;
    }
    // Captures the index alone; the name is looked up when the queued job runs, so a build list
    // changed in between is the one used.
    if (Runtime* rt = Runtime::Current())
        rt->QueueEndOfFrame([buildIndex] { LoadSceneNow(buildIndex); });
}

void SceneManager::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("LoadScene: '{}' is not in the build list", name);
        return;
    }
    LoadScene(index);
}

void SceneManager::ReloadActiveScene() {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    int index = rt->activeScene().buildIndex();
    if (index >= 0)
        LoadScene(index);
    else
        Log::Error("ReloadActiveScene: the active scene is not in the build list");
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("Scene build index {} is outside 0..{}", buildIndex,
                   sceneCountInBuildSettings() - 1);
        return false;
    }
    return LoadFile(Assets::ContentRoot() / "scenes" / (name + ".json"), name, buildIndex);
}

// The build list is tried first. Otherwise a path such as "levels/test.json" loads as scene "test"
// with build index -1, which ReloadActiveScene refuses.
bool SceneManager::LoadSceneNow(std::string_view nameOrPath) {
    int index = BuildIndexOf(nameOrPath);
    if (index >= 0) return LoadSceneNow(index);
    std::filesystem::path p(nameOrPath);
    if (p.extension() == ".json") return LoadFile(p, p.stem().string(), -1);
    Log::Error("Scene '{}' is not in the build list", nameOrPath);
    return false;
}

Scene& SceneManager::GetActiveScene() {
    return Runtime::Current()->activeScene();
}

}  // namespace engine
