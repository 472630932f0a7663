#pragma once
// CarLivery: the paint a placed car wears instead of its model's own. The body panels painted
// in `PaintToReplace` take one of `Paints` (drawn per car from the look stream, so traffic comes
// in a spread of colours), and panels named in `Panels` take their own paint (a police car's
// black doors on a white body). Shared material assets, so cars of one colour still draw alike.
// With `LightsAtNight` the car drives with its headlights on in a scene that has NightLights.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
template <class S>
class RecordBuilder;
}  // namespace engine

namespace Vexa {

class CarLivery : public engine::Behaviour {
    ENGINE_TYPE(CarLivery, engine::Behaviour)
public:
    struct Panel {
        std::string Name;  // the panel's object name under the car
        engine::Ref<engine::Material> Paint;
        static void Reflect(engine::RecordBuilder<Panel>& r);
    };

    engine::Ref<engine::Material> PaintToReplace;
    std::vector<engine::Ref<engine::Material>> Paints;
    std::vector<Panel> Panels;
    bool LightsAtNight = true;

    // The paint drawn for the body (null before Start or with no Paints).
    engine::Material* ChosenPaint() const { return chosen_; }
    // Repaints now (Start does it once); panels already repainted keep their paint.
    void Apply();

protected:
    void Start() override;

private:
    engine::Routine LightsOn();
    engine::Material* chosen_ = nullptr;
    bool applied_ = false;
};

}  // namespace Vexa
