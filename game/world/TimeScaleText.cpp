/*
 * Writes the time scale into labels, first from the engine clock in Awake and then from the
 * manager's onTimeChanged. Listen is tried in both OnEnable and Start, and listened_ remembers
 * which manager was joined so that OnDisable can leave that same one.
 */
#include "game/world/TimeScaleText.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/widgets/PlainText.h"
#include "engine/ui/widgets/Text.h"
#include "game/world/TimeManager.h"

void TimeScaleText::Reflect(engine::TypeBuilder<TimeScaleText>&) {}

std::string TimeScaleText::Format(float timeScale) {
    // The digits are cut off, not rounded, so a small nudge guards against floats just under their
    // decimal value. 2.5 becomes 2.502, giving 2, 5 and 0, shown as "2.5".
    const float t = timeScale + 0.002f;
    const long whole = static_cast<long>(t);
    const long tenths = static_cast<long>(t * 10.0f) % 10;
    const long hundredths = static_cast<long>(t * 100.0f) % 10;
    if (tenths == 0) return fmt::format("{}", whole);
    if (hundredths == 0) return fmt::format("{}.{}", whole, tenths);
    return fmt::format("{}.{}{}", whole, tenths, hundredths);
}

void TimeScaleText::Awake() {
    Show(engine::Time::timeScale());
}

void TimeScaleText::Listen() {
    TimeManager* manager = TimeManager::Instance.Get();
    // Keeps Start from subscribing a second time after OnEnable has done so.
    if (!manager || listened_.Get() == manager) return;
    manager->onTimeChanged.Add([this](float scale) { Show(scale); }, this);
    listened_ = manager;
}

void TimeScaleText::OnEnable() {
    Listen();
}

void TimeScaleText::Start() {
    Listen();
}

void TimeScaleText::OnDisable() {
    // The lambda holds a bare pointer to this object, so it has to be removed by owner.
    if (TimeManager* manager = listened_.Get()) manager->onTimeChanged.RemoveOwner(this);
    listened_ = nullptr;
}

void TimeScaleText::Show(float timeScale) {
    const std::string text = Format(timeScale);
    bool rich = false, plain = false;
    // Only the first plain label and the first other label are written; further ones keep their
    // text.
    for (engine::Text* label : GetComponentsInChildren<engine::Text>(true)) {
        const bool isPlain = dynamic_cast<engine::PlainText*>(label) != nullptr;
        if (isPlain && !plain) {
            plain = true;
            label->text = text;
        } else if (!isPlain && !rich) {
            rich = true;
            label->text = text;
        }
    }
}

ENGINE_REGISTER(TimeScaleText)
