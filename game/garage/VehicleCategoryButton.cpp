/*
 * Ties one button to one vehicle pool. VehicleShop calls InitializeButton on each button it
 * spawns, and a click later passes the stored pool back to VehicleShop::SelectCategory, which
 * switches the list on show.
 */
#include "game/garage/VehicleCategoryButton.h"

#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Image.h"
#include "game/garage/VehicleShop.h"
#include "game/garage/VehicleShopPoolSO.h"
#include "game/localization/TextLanguage.h"

void VehicleCategoryButton::Reflect(engine::TypeBuilder<VehicleCategoryButton>& t) {
    t.Field("_categoryImage", &VehicleCategoryButton::_categoryImage)
        .Field("_categoryLabel", &VehicleCategoryButton::_categoryLabel)
        .Field("vehicleShopPoolSO", &VehicleCategoryButton::vehicleShopPoolSO)
        .Method("OnClick_SelectCategory", &VehicleCategoryButton::OnClick_SelectCategory);
}

void VehicleCategoryButton::InitializeButton(VehicleShopPoolSO* pool) {
    vehicleShopPoolSO = pool;
    // A pool without a picture or label id leaves that part of the button as the template has it.
    if (_categoryImage && pool && !pool->Sprite.empty()) _categoryImage->sprite = pool->Sprite;
    if (_categoryLabel && pool && !pool->LabelId.empty()) {
        _categoryLabel->labelId = pool->LabelId;
        _categoryLabel->RefreshText();
    }
}

// Without a shop or a pool the click is ignored.
void VehicleCategoryButton::OnClick_SelectCategory() {
    if (VehicleShop::Instance && vehicleShopPoolSO)
        VehicleShop::Instance->SelectCategory(vehicleShopPoolSO.Get());
}

ENGINE_REGISTER(VehicleCategoryButton)
