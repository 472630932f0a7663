/*
 * Fills an empty label reference in place and returns at once for a set one, so callers can repeat
 * it.
 */
#include "game/garage/CurrencyLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Text.h"

void FindCurrencyLabel(const engine::Component& display, engine::Ref<engine::Text>& label) {
    if (label) return;
    if (auto* own = display.GetComponent<engine::Text>()) {
        label = own;
        return;
    }
    label = display.GetComponentInChildren<engine::Text>(true);
}
