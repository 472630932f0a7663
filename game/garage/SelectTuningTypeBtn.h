#pragma once
// SelectTuningTypeBtn: the button of one part group on the tuning screen. It shows the group's
// colour, a yellow outline while the group is being painted, and a yellow background with a
// hint while the pipette waits for a group to copy from.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/garage/TuningType.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class SelectTuningTypeBtn : public engine::Behaviour {
    ENGINE_TYPE(SelectTuningTypeBtn, engine::Behaviour)

    static constexpr engine::Color kSelected{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr engine::Color kUnselected{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kNormalBackground{0.92f, 0.92f, 0.92f, 1.0f};

    ::TuningType TuningType = ::TuningType::Body;
    engine::Ref<engine::Image> _mainOutline;
    engine::Ref<engine::Image> _colorPreview;
    engine::Ref<engine::Image> _colorPreviewBackground;
    engine::Ref<engine::GameObject> _selectHint;

    void OnClick_SelectType();
    void SelectType();
    void DeSelectType();
    void SetColor(const engine::Color& color);
    void HighlightColor();
    void DeHighlightColor();
};
