/*
 * Turns an object and zooms a camera from two sliders, read anew every frame. ProgressResetter,
 * registered here too, exposes its currencySOs list to reflection.
 */
#include "game/flow/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/widgets/Slider.h"
#include "game/garage/CurrencySO.h"

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Field("asset", &GameManager::asset)
        .Field("rotate", &GameManager::rotate)
        .Field("zoom", &GameManager::zoom)
        .Field("cam", &GameManager::cam);
}

void GameManager::Update() {
    if (asset && rotate)
        asset->transform()->SetRotation(engine::Quat::Euler(0.0f, rotate->value() * 360.0f, 0.0f));
    if (cam && zoom) cam->orthographicSize = zoom->value();
}

void ProgressResetter::Reflect(engine::TypeBuilder<ProgressResetter>& t) {
    t.Field("currencySOs", &ProgressResetter::currencySOs);
}

ENGINE_REGISTER(GameManager)
ENGINE_REGISTER(ProgressResetter)
