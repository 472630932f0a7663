/*
 * Ties one button to one tuning save slot: it is given a zero-based number through SetSlotNum, and
 * a click passes that number to TuningManager. Calling SetSlotNum again with the same number
 * refreshes the save marker.
 */
#include "game/garage/SaveSlotBtn.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Text.h"
#include "game/garage/TuningManager.h"

void SaveSlotBtn::Reflect(engine::TypeBuilder<SaveSlotBtn>& t) {
    t.Field("_numT", &SaveSlotBtn::_numT)
        .Field("_hasSaveGO", &SaveSlotBtn::_hasSaveGO)
        .Method("OnClick_PickSlot", &SaveSlotBtn::OnClick_PickSlot);
}

ENGINE_REGISTER(SaveSlotBtn)

void SaveSlotBtn::SetSlotNum(int newNum) {
    slotNum = newNum;
    if (_numT) _numT->text = std::to_string(newNum + 1);
    if (_hasSaveGO) _hasSaveGO->SetActive(TuningManager::HasSaveAtSlot(newNum));
}

void SaveSlotBtn::OnClick_PickSlot() {
    if (TuningManager::Instance) TuningManager::Instance->OnClick_SaveSlot(slotNum);
}
