#pragma once
// Scenes by build index, from content/build.json: {"scenes": ["menu", "testdrive", ...]}.
// Each name is content/scenes/<name>.json.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;

class SceneManager {
public:
    // Reads the build list; false with a logged error when it is missing or malformed.
    static bool LoadBuildList();
    static void SetBuildList(std::vector<std::string> names);
    static int sceneCountInBuildSettings();
    static std::string NameOfBuildIndex(int index);  // "" when out of range
    static int BuildIndexOf(std::string_view name);  // -1 when not listed

    // Loads at the end of the current frame. Out of range or unknown names are logged.
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static void ReloadActiveScene();
    // Loads right away (hosts, tests); false when the scene is missing or malformed.
    static bool LoadSceneNow(int buildIndex);
    static bool LoadSceneNow(std::string_view nameOrPath);

    static Scene& GetActiveScene();

    static inline Action<Scene&> sceneLoaded;
};

}  // namespace engine
