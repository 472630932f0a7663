/*
 * Builds a panel of driving keys under this object, holds it, fades it out and destroys it. Start
 * decides from the stored setting and the platform whether it appears and marks it as seen; Update
 * then carries elapsed_ through the hold and the fade. panel_ doubles as the state: while it is
 * null, Update does nothing and visible() is false.
 */
#include "game/presentation/ControlsHint.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "game/vehicle/GameSettings.h"

void ControlsHint::Reflect(engine::TypeBuilder<ControlsHint>& t) {
    t.Field("PrefsKey", &ControlsHint::PrefsKey)
        .Field("ShowSeconds", &ControlsHint::ShowSeconds)
        .Field("FadeSeconds", &ControlsHint::FadeSeconds)
        .Field("Text", &ControlsHint::Text);
}

void ControlsHint::Awake() {
    // The callback captures this and reads the fields when it is called, so the section must not
    // outlive the component; OnDestroy removes it by the stored handle.
    reportSection_ = engine::RunReport::AddSection("controls_hint", [this](nlohmann::json& out) {
        out["shown"] = shown_;
        out["visible_at_end"] = visible();
    });
}

void ControlsHint::OnDestroy() {
    if (reportSection_ >= 0) engine::RunReport::RemoveSection(reportSection_);
    reportSection_ = -1;
}

void ControlsHint::Start() {
    if (PrefsKey.empty()) {
        engine::Log::Warning("ControlsHint: no PrefsKey; the hint is not shown");
        return;
    }
    // A key never stored reads as 0 and lets the hint through.
    if (engine::Prefs::GetInt(PrefsKey, 0) != 0) return;
    // The hint names keys and a controller; a touch screen shows its own buttons instead.
    if (Vexa::GameSettings::IsMobilePlatform()) return;
    Build();
    shown_ = true;
    // Stored at once: a player who quits (or crashes) during the hint has still seen it.
    engine::Prefs::SetInt(PrefsKey, 1);
    engine::Prefs::Save();
}

void ControlsHint::Build() {
    engine::GameObject* root = engine::GameObject::Create("Controls hint", transform());
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 50;  // over the level's HUD
    group_ = root->AddComponent<engine::CanvasGroup>();
    // The panel is for display only: it takes no input, so clicks are left to the UI beneath.
    group_->interactable = false;
    group_->blocksRaycasts = false;

    // At the bottom centre of a 1920 x 1080 reference screen.
    engine::GameObject* box = engine::GameObject::Create("Panel", root->transform());
    box->AddComponent<engine::RectTransform>()->SetAnchored({0.5f, 0.0f}, {0.0f, 60.0f},
                                                            {1500.0f, 150.0f});
    auto* background = box->AddComponent<engine::Image>();
    background->color = engine::Color(0.05f, 0.06f, 0.08f, 0.72f);
    background->raycastTarget = false;

    engine::GameObject* label = engine::GameObject::Create("Text", box->transform());
    label->AddComponent<engine::RectTransform>()->SetFill();
    auto* text = label->AddComponent<engine::Text>();
    text->text = Text;
    text->fontSize = 30.0f;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color(0.95f, 0.95f, 0.92f, 1.0f);
    text->raycastTarget = false;
    panel_ = root;
}

void ControlsHint::Update() {
    if (!panel_) return;
    // Unscaled time keeps the countdown independent of the game's time scale.
    elapsed_ += engine::Time::unscaledDeltaTime();
    const float fade = std::max(FadeSeconds, 0.01f);
    // With ShowSeconds 10 and fade 1, alpha is held at 1 until 10 s, is 0.5 at 10.5 s and reaches
    // 0 at 11 s, when the panel goes. The 0.01 floor above keeps a zero FadeSeconds from dividing
    // by zero.
    if (group_) group_->alpha = std::clamp((ShowSeconds + fade - elapsed_) / fade, 0.0f, 1.0f);
    if (elapsed_ >= ShowSeconds + fade) {
        engine::Object::Destroy(panel_.Get());
        panel_ = nullptr;
    }
}

ENGINE_REGISTER(ControlsHint)
