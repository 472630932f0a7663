#pragma once
// Where a currency display writes its number: the label set in the editor, else a rich-text
// label on the display's own object, else the first one among its children.
#include "engine/core/Ref.h"

namespace engine {
class Component;
class Text;
}  // namespace engine

void FindCurrencyLabel(const engine::Component& display, engine::Ref<engine::Text>& label);
