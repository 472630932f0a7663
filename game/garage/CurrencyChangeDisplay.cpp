/*
 * Listens to a currency's change event while enabled and turns each LastChange into a signed text.
 * With a container, showing is left to that view; without one, the object's own scale switches
 * between one and zero, and a coroutine does the hiding.
 */
#include "game/garage/CurrencyChangeDisplay.h"

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "game/garage/CurrencyLabel.h"
#include "game/garage/CurrencySO.h"

void CurrencyChangeDisplay::Reflect(engine::TypeBuilder<CurrencyChangeDisplay>& t) {
    t.Field("currency", &CurrencyChangeDisplay::currency)
        .Field("displayT", &CurrencyChangeDisplay::displayT)
        .Field("_container", &CurrencyChangeDisplay::_container)
        .Field("displayImg", &CurrencyChangeDisplay::displayImg);
}

void CurrencyChangeDisplay::Start() {
    if (displayImg && currency) displayImg->sprite = currency->Sprite;
    // Scale zero hides the pop-up while the component stays enabled, so the subscription made in
    // OnEnable keeps working.
    if (!_container) transform()->SetLocalScale(engine::Vec3::Zero());
}

void CurrencyChangeDisplay::OnEnable() {
    if (currency) currency->onValueChange.Add([this] { CurrencyChanged(); }, this);
}

void CurrencyChangeDisplay::OnDisable() {
    if (currency) currency->onValueChange.RemoveOwner(this);
}

void CurrencyChangeDisplay::CurrencyChanged() {
    // Loading a balance raises the same event with LastChange 0, and that must not pop up as a
    // change.
    if (!currency || currency->LastChange == 0) return;
    InitDisplayText();
    if (_container) {
        _container->Show();
    } else {
        StartCoroutine(AutoHide());
        transform()->SetLocalScale(engine::Vec3::One());
    }
    const long long change = currency->LastChange;
    const std::string text =
        change >= 1 ? "+" + std::to_string(change) : "-" + std::to_string(std::llabs(change));
    if (displayT) displayT->text = text;
}

void CurrencyChangeDisplay::InitDisplayText() {
    FindCurrencyLabel(*this, displayT);
}

engine::Routine CurrencyChangeDisplay::AutoHide() {
    co_await engine::WaitForSecondsRealtime{kShowSeconds};
    transform()->SetLocalScale(engine::Vec3::Zero());
}

ENGINE_REGISTER(CurrencyChangeDisplay)
