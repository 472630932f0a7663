/*
 * Passes each colour operation on to the live objects of a part group, and reads the group's
 * colour from the first live one; references that are empty are passed over.
 */
#include "game/garage/TuningCategory.h"

#include "engine/core/Log.h"
#include "game/garage/TunableObject.h"
#include "game/garage/TuningString.h"

engine::Color TuningCategory::GetColor() const {
    for (const auto& object : TunableObjects)
        if (object) return object->GetColor();
    engine::Log::Info("No tunable objects");
    return engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void TuningCategory::SetNewColor(const engine::Color& color) const {
    for (const auto& object : TunableObjects)
        if (object) object->SetNewColor(color);
}

void TuningCategory::RevertColor() const {
    for (const auto& object : TunableObjects)
        if (object) object->RevertColor();
}

void TuningCategory::ApplyDefaultColor() const {
    for (const auto& object : TunableObjects)
        if (object) object->ApplyDefaultColor();
}

std::string TuningCategory::SaveStr() const {
    // One entry stands for the whole group and holds the first live object's colour, even where
    // the objects differ.
    return TuningString::EntryText(static_cast<int>(TuningType), GetColor());
}
