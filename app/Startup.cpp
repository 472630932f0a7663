#include <cctype>
#include <filesystem>

#include "app/Hosts.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeInfo.h"

namespace carsandbox {

bool PrepareRun(const HostOptions& o) {
    engine::TypeRegistry::CheckNames();  // two types sharing a short name: an error in the log
    if (!o.contentDir.empty()) {
        if (!std::filesystem::is_directory(o.contentDir)) {
            engine::Log::Error("Content folder {} does not exist", o.contentDir);
            return false;
        }
        engine::Assets::SetContentRoot(o.contentDir);
    }
    engine::Layers::LoadTable((engine::Assets::ContentRoot() / "layers.json").string());
    engine::Prefs::Open(o.dataDir.empty() ? engine::Prefs::DefaultDataDir()
                                          : std::filesystem::path(o.dataDir));
    engine::Random::InitState(o.seed);
    return engine::SceneManager::LoadBuildList();
}

bool LoadStartScene(const HostOptions& o) {
    if (o.scene.empty()) return engine::SceneManager::LoadSceneNow(0);
    bool digits = true;
    for (char c : o.scene) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (digits && o.scene.size() < 9) return engine::SceneManager::LoadSceneNow(std::stoi(o.scene));
    return engine::SceneManager::LoadSceneNow(std::string_view(o.scene));
}

}  // namespace carsandbox
