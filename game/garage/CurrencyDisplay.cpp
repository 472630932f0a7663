/*
 * Writes a currency's balance into a label each time the currency reports a change. Start makes
 * sure the balance is loaded and sets the icon, while OnEnable and OnDisable add and remove the
 * listener. Both paths end in UpdateCurrencyText, which finds the label first if none is set.
 */
#include "game/garage/CurrencyDisplay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "game/garage/CurrencyLabel.h"
#include "game/garage/CurrencySO.h"

void CurrencyDisplay::Reflect(engine::TypeBuilder<CurrencyDisplay>& t) {
    t.Field("currency", &CurrencyDisplay::currency)
        .Field("displayT", &CurrencyDisplay::displayT)
        .Field("displayImg", &CurrencyDisplay::displayImg)
        .Method("UpdateCurrencyText", &CurrencyDisplay::UpdateCurrencyText);
}

void CurrencyDisplay::Start() {
    if (!currency) {
        engine::Log::Warning("CurrencyDisplay on '{}' has no currency", gameObject()->name);
        SetEnabled(false);
        return;
    }
    currency->Init();
    // Init does nothing when another user has already loaded this currency, so no event may come
    // and the text is written here directly.
    UpdateCurrencyText();
    if (displayImg)
        displayImg->sprite = currency->Sprite;
    else
        engine::Log::Warning("CurrencyDisplay on '{}' has no displayImg", gameObject()->name);
}

void CurrencyDisplay::OnEnable() {
    if (!currency) return;
    // Passing this as the owner lets OnDisable remove the listener without keeping a handle to the
    // lambda.
    currency->onValueChange.Add([this] { UpdateCurrencyText(); }, this);
    // Changes made while the display was hidden were not heard: show the balance as it is.
    if (currency->IsInited()) UpdateCurrencyText();
}

void CurrencyDisplay::OnDisable() {
    if (currency) currency->onValueChange.RemoveOwner(this);
}

void CurrencyDisplay::UpdateCurrencyText() {
    InitDisplayText();
    if (displayT && currency) displayT->text = std::to_string(currency->Balance);
}

void CurrencyDisplay::InitDisplayText() {
    FindCurrencyLabel(*this, displayT);
}

ENGINE_REGISTER(CurrencyDisplay)
