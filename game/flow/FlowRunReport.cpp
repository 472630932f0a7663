/*
 * Adds a "flow" section to the run report with the active scene, stored level type, session, first
 * login and active level-type objects. The first instance to claim gReporter registers the section
 * and removes it when destroyed.
 */
#include "game/flow/FlowRunReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/flow/LevelMenu.h"
#include "game/flow/LevelTypeSelector.h"
#include "game/flow/SessionManager.h"
#include "game/vehicle/SceneInstance.h"

namespace {
Vexa::SceneInstance<FlowRunReport, Vexa::InstanceRule::KeepFirst> gReporter;
}

void FlowRunReport::Reflect(engine::TypeBuilder<FlowRunReport>&) {}

void FlowRunReport::Awake() {
    if (!gReporter.Claim(this)) return;
    // The lambda captures nothing and looks everything up when it is called, so the section shows
    // the state at that moment.
    sectionId_ = engine::RunReport::AddSection("flow", [](nlohmann::json& out) {
        const engine::Scene& scene = engine::SceneManager::GetActiveScene();
        out["level"] = scene.name();
        out["level_index"] = scene.buildIndex();
        out["level_type"] = engine::Prefs::GetInt(LevelMenu::kLevelTypeKey, 0);
        out["session"] = SessionManager::CurrentSession();
        out["first_login"] = engine::Prefs::GetString(SessionManager::kFirstLoginKey);
        // The level-type objects this level kept and switched on.
        nlohmann::json kept = nlohmann::json::array();
        // Skips selectors with a negative type, those being destroyed, and those whose target is
        // unset or inactive in the hierarchy.
        for (const LevelTypeSelector* s : engine::FindObjectsOfType<LevelTypeSelector>(true))
            if (s->_activateType >= 0 && !s->gameObject()->IsDestroying() && s->toActivate &&
                s->toActivate->activeInHierarchy())
                kept.push_back(s->toActivate->name);
        out["level_type_objects"] = std::move(kept);
    });
}

void FlowRunReport::OnDestroy() {
    // A later copy never registered a section, so it has nothing to remove.
    if (gReporter.Get() != this) return;
    gReporter.Release(this);
    engine::RunReport::RemoveSection(sectionId_);
}

ENGINE_REGISTER(FlowRunReport)
