#pragma once
// A label that shows its text exactly as written: '<' and '>' are never read as tags
// (player names, chat, numbers fed from code).
#include "engine/ui/widgets/Text.h"

namespace engine {

class PlainText final : public Text {
    ENGINE_TYPE(PlainText, Text)

    bool UsesRichText() const override { return false; }
};

}  // namespace engine
