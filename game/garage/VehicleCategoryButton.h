#pragma once
// VehicleCategoryButton: one shop category's button; a click shows the category's first car.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class VehicleShopPoolSO;
namespace TamberTranslation {
class TextLanguage;
}

class VehicleCategoryButton : public engine::Behaviour {
    ENGINE_TYPE(VehicleCategoryButton, engine::Behaviour)

    engine::Ref<engine::Image> _categoryImage;
    engine::Ref<TamberTranslation::TextLanguage> _categoryLabel;  // optional: the name
    engine::Ref<VehicleShopPoolSO> vehicleShopPoolSO;

    void InitializeButton(VehicleShopPoolSO* pool);
    void OnClick_SelectCategory();
};
