/*
 * Binds the wheel set list and its entry record to field names for reflection, and registers the
 * asset type.
 */
#include "game/garage/WheelsSkinsSO.h"

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"

void WheeelSetup::Reflect(engine::RecordBuilder<WheeelSetup>& r) {
    r.Field("Template", &WheeelSetup::Template).Field("BaseScale", &WheeelSetup::BaseScale);
}

void WheelsSkinsSO::Reflect(engine::TypeBuilder<WheelsSkinsSO>& t) {
    t.Field("Wheels", &WheelsSkinsSO::Wheels);
}

ENGINE_REGISTER(WheelsSkinsSO)
