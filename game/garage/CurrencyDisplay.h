#pragma once
// CurrencyDisplay: a currency's balance and icon, kept up to date while enabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CurrencySO;

class CurrencyDisplay : public engine::Behaviour {
    ENGINE_TYPE(CurrencyDisplay, engine::Behaviour)

    engine::Ref<CurrencySO> currency;
    engine::Ref<engine::Text> displayT;  // found on the object or its children when empty
    engine::Ref<engine::Image> displayImg;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateCurrencyText();
    void InitDisplayText();
};
