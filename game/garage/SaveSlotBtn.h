#pragma once
// SaveSlotBtn: one save slot of the tuning screen; shows its number from 1 and a marker while
// the slot holds a tuning string.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SaveSlotBtn : public engine::Behaviour {
    ENGINE_TYPE(SaveSlotBtn, engine::Behaviour)

    engine::Ref<engine::Text> _numT;
    engine::Ref<engine::GameObject> _hasSaveGO;
    int slotNum = 0;

    void SetSlotNum(int newNum);
    void OnClick_PickSlot();
};
