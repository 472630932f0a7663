#pragma once
// Raising the framework's events: an event with no listeners is skipped.
#include <utility>

#include "engine/core/Event.h"

namespace Vexa {

struct ActionExtentions {
    template <class... Args, class... Given>
    static void SafeInvoke(const engine::Action<Args...>& action, Given&&... args) {
        if (action.empty()) return;
        action.Invoke(std::forward<Given>(args)...);
    }
};

}  // namespace Vexa
