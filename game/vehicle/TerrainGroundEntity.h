#pragma once
// TerrainGroundEntity: the surface of a landscape terrain from its dominant paint layer at a
// point. The dominant layer of every paint-map cell is baked at editing time
// (CacheDominantTextures) so the per-step lookup is one array read.
//
// Our engine's terrain has heights only, so the bake takes the paint layers as a
// TerrainPaintMap and also stores the paint map's width (PaintMapWidth) with the component.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/vehicle/GroundType.h"
#include "game/vehicle/IGroundEntity.h"

namespace engine {
class TerrainCollider;
template <class S>
class RecordBuilder;
}  // namespace engine

namespace Vexa {

struct TerrainPaintMap;

class TerrainGroundEntity : public IGroundEntity {
    ENGINE_TYPE(TerrainGroundEntity, Vexa::IGroundEntity)

    struct TerrainGroundConfig {
        std::string Caption;
        uint8_t TextureIndex = 0;
        Vexa::GroundType GroundType = Vexa::GroundType::Default;
        static void Reflect(engine::RecordBuilder<TerrainGroundConfig>& r);
    };

    Vexa::GroundType DefaultType = Vexa::GroundType::Asphalt;
    std::vector<TerrainGroundConfig> GroundConfigs;
    // Baked: the dominant paint layer of each cell, at x * PaintMapWidth + z.
    std::vector<uint8_t> DominateTextures;
    float StepX = 0.0f;
    float StepZ = 0.0f;
    int PaintMapWidth = 0;

    std::map<uint8_t, Vexa::GroundType> GroundConfigsDictionary;
    engine::Ref<engine::TerrainCollider> Terrain;
    engine::Vec3 TerrainPos;

    void Awake() override;
    const GroundConfig* GetGroundConfig(const engine::Vec3& position) override;
    // The surface type at a point (DefaultType outside the baked grid).
    Vexa::GroundType GetGroundType(const engine::Vec3& position) const;

    // Editing-time bake from the terrain's paint layers; false (logged) for a malformed map.
    bool CacheDominantTextures(const TerrainPaintMap& paint);
};

}  // namespace Vexa
