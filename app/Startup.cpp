#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/Hosts.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/RunReport.h"
#include "engine/core/SceneManager.h"
#include "game/ai/Autopilot.h"
#include "game/localization/Languages.h"
#include "engine/core/TypeInfo.h"

namespace carsandbox {
namespace {

// The game runs on with defaults when its data folder cannot be used, but the player must know
// that progress and settings will be lost: one line on the console, beside the logged error.
void WarnWhenNothingCanBeSaved(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const bool usable =
        std::filesystem::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
    if (usable) return;
    std::fprintf(stderr,
                 "carsandbox: the data folder '%s' cannot be used; nothing will be saved this "
                 "run\n",
                 dir.string().c_str());
}

}  // namespace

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
    const std::filesystem::path dataDir =
        o.dataDir.empty() ? engine::Prefs::DefaultDataDir() : std::filesystem::path(o.dataDir);
    WarnWhenNothingCanBeSaved(dataDir);
    engine::Prefs::Open(dataDir);
    // --lang stores the choice like the language buttons do; an unknown code is a warning.
    if (!o.language.empty()) TamberTranslation::ChooseLanguageFromCommandLine(o.language);
    engine::Random::InitState(o.seed);
    Vexa::Autopilot::SetEnabled(o.autopilot);
    // Only headless runs write a report; anywhere else the history kept for it (the player's
    // samples) would only grow for as long as the game runs.
    engine::RunReport::SetWanted(o.mode == HostMode::Headless && !o.reportFile.empty());
    return engine::SceneManager::LoadBuildList();
}

bool LoadStartScene(const HostOptions& o) {
    if (o.scene.empty()) return engine::SceneManager::LoadSceneNow(0);
    bool digits = true;
    for (char c : o.scene) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    // At most eight digits, so the largest index, 99999999, fits an int and stoi cannot overflow.
    // A longer run of digits is looked up as a scene name.
    if (digits && o.scene.size() < 9) return engine::SceneManager::LoadSceneNow(std::stoi(o.scene));
    return engine::SceneManager::LoadSceneNow(std::string_view(o.scene));
}

}  // namespace carsandbox
