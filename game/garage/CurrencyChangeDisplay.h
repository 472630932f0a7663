#pragma once
// CurrencyChangeDisplay: a short pop-up with the signed amount of each change of a currency
// ("+500", "-300"). Without a view container it shows by scale and hides itself after two
// real seconds (also while the game is paused).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
class UIView;
}  // namespace engine

class CurrencySO;

class CurrencyChangeDisplay : public engine::Behaviour {
    ENGINE_TYPE(CurrencyChangeDisplay, engine::Behaviour)

    static constexpr float kShowSeconds = 2.0f;

    engine::Ref<CurrencySO> currency;
    engine::Ref<engine::Text> displayT;
    engine::Ref<engine::UIView> _container;
    engine::Ref<engine::Image> displayImg;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void CurrencyChanged();
    void InitDisplayText();

private:
    engine::Routine AutoHide();
};
