/*
 * Passes the button's own colour to the picker of the current TuningManager; a click does nothing
 * while there is no such screen or it has no picker set.
 */
#include "game/garage/TuningSwatchBtn.h"

#include "engine/core/Reflect.h"
#include "engine/ui/widgets/ColorPicker.h"
#include "game/garage/TuningManager.h"

void TuningSwatchBtn::Reflect(engine::TypeBuilder<TuningSwatchBtn>& t) {
    t.Field("color", &TuningSwatchBtn::color)
        .Method("OnClick_PickSwatch", &TuningSwatchBtn::OnClick_PickSwatch);
}

ENGINE_REGISTER(TuningSwatchBtn)

void TuningSwatchBtn::OnClick_PickSwatch() {
    if (TuningManager::Instance && TuningManager::Instance->colorPicker)
        TuningManager::Instance->colorPicker->SetColor(color);
}
