/*
 * Registers the plain label type, which reflects no fields of its own.
 */
#include "engine/ui/widgets/PlainText.h"

#include "engine/core/Reflect.h"

namespace engine {
void PlainText::Reflect(TypeBuilder<PlainText>&) {}
}  // namespace engine

ENGINE_REGISTER(engine::PlainText)
