/*
 * Draws the button of one part group and reports clicks on it. A click changes nothing here by
 * itself: it goes to TuningManager::SelectNewCategory, which either switches groups or feeds the
 * pipette and then calls back into the colour methods.
 */
#include "game/garage/SelectTuningTypeBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Image.h"
#include "game/garage/TuningManager.h"

void SelectTuningTypeBtn::Reflect(engine::TypeBuilder<SelectTuningTypeBtn>& t) {
    t.Field("TuningType", &SelectTuningTypeBtn::TuningType)
        .Field("_mainOutline", &SelectTuningTypeBtn::_mainOutline)
        .Field("_colorPreview", &SelectTuningTypeBtn::_colorPreview)
        .Field("_colorPreviewBackground", &SelectTuningTypeBtn::_colorPreviewBackground)
        .Field("_selectHint", &SelectTuningTypeBtn::_selectHint)
        .Method("OnClick_SelectType", &SelectTuningTypeBtn::OnClick_SelectType);
}

ENGINE_REGISTER(SelectTuningTypeBtn)

void SelectTuningTypeBtn::OnClick_SelectType() {
    // Clicks are dropped while there is no tuning screen.
    if (TuningManager::Instance) TuningManager::Instance->SelectNewCategory(TuningType);
}

void SelectTuningTypeBtn::SelectType() {
    if (_mainOutline) _mainOutline->color = kSelected;
}

void SelectTuningTypeBtn::DeSelectType() {
    if (_mainOutline) _mainOutline->color = kUnselected;
}

// Touches the preview image alone. The outline and the background hold separate states, so
// selecting, highlighting and recolouring do not disturb one another.
void SelectTuningTypeBtn::SetColor(const engine::Color& color) {
    if (_colorPreview) _colorPreview->color = color;
}

void SelectTuningTypeBtn::HighlightColor() {
    if (_selectHint) _selectHint->SetActive(true);
    if (_colorPreviewBackground) _colorPreviewBackground->color = kSelected;
}

void SelectTuningTypeBtn::DeHighlightColor() {
    if (_selectHint) _selectHint->SetActive(false);
    if (_colorPreviewBackground) _colorPreviewBackground->color = kNormalBackground;
}
