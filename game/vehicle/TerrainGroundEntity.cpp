/*
 * Finds the surface under a point on a terrain from a baked grid of dominant textures.
 * CacheDominantTextures fills the grid from a paint map. Awake turns the configured list into a
 * lookup from texture index to ground type and notes the terrain's position. A query then goes
 * from position to cell, to texture, to ground type, and GroundDetection supplies the config.
 */
#include "game/vehicle/TerrainGroundEntity.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/TerrainCollider.h"
#include "game/vehicle/GroundDetection.h"
#include "game/vehicle/GroundType.h"
#include "game/vehicle/TerrainPaintMap.h"

namespace Vexa {

void TerrainGroundEntity::TerrainGroundConfig::Reflect(
    engine::RecordBuilder<TerrainGroundConfig>& r) {
    r.Field("Caption", &TerrainGroundConfig::Caption)
        .Field("TextureIndex", &TerrainGroundConfig::TextureIndex)
        .Field("GroundType", &TerrainGroundConfig::GroundType);
}

void TerrainGroundEntity::Reflect(engine::TypeBuilder<TerrainGroundEntity>& t) {
    t.Field("DefaultType", &TerrainGroundEntity::DefaultType)
        .Field("GroundConfigs", &TerrainGroundEntity::GroundConfigs)
        .Field("DominateTextures", &TerrainGroundEntity::DominateTextures)
        .Field("StepX", &TerrainGroundEntity::StepX)
        .Field("StepZ", &TerrainGroundEntity::StepZ)
        .Field("PaintMapWidth", &TerrainGroundEntity::PaintMapWidth);
}

void TerrainGroundEntity::Awake() {
    GroundConfigsDictionary.clear();
    for (const TerrainGroundConfig& entry : GroundConfigs) {
        // The first entry for a texture wins; later duplicates are logged and skipped.
        if (GroundConfigsDictionary.contains(entry.TextureIndex)) {
            engine::Log::Error(
                "[TerrainGroundDetection.GroundConfigs] The value [{}] is already in the "
                "dictionary",
                static_cast<int>(entry.TextureIndex));
            continue;
        }
        GroundConfigsDictionary.emplace(entry.TextureIndex, entry.GroundType);
    }
    Terrain = GetComponent<engine::TerrainCollider>();
    // Stored once, so queries assume that the terrain does not move afterwards.
    TerrainPos = transform()->position();
}

Vexa::GroundType TerrainGroundEntity::GetGroundType(const engine::Vec3& position) const {
    // An unbaked grid or a point off the terrain answers the default surface.
    if (!(StepX > 0.0f) || !(StepZ > 0.0f) || PaintMapWidth <= 0) return DefaultType;
    const float fx = (position.x - TerrainPos.x) / StepX;
    const float fz = (position.z - TerrainPos.z) / StepZ;
    // Written as negated comparisons so that a NaN coordinate is also turned away before the casts
    // to int below.
    if (!(fx >= 0.0f) || !(fz >= 0.0f) || fx >= PaintMapWidth || fz >= PaintMapWidth)
        return DefaultType;
    // With StepX 2 and the terrain at x 100, a point at x 107 gives 3.5, so row 3. If z gives
    // column 5 and the width is 512, the index is 3 * 512 + 5 = 1541.
    const size_t index = static_cast<size_t>(static_cast<int>(fx)) * PaintMapWidth +
                         static_cast<size_t>(static_cast<int>(fz));
    // The grid and its width are separate scene fields, so their sizes may disagree.
    if (index >= DominateTextures.size()) return DefaultType;
    auto it = GroundConfigsDictionary.find(DominateTextures[index]);
    return it != GroundConfigsDictionary.end() ? it->second : DefaultType;
}

const GroundConfig* TerrainGroundEntity::GetGroundConfig(const engine::Vec3& position) {
    return GroundDetection::GetGroundConfig(GetGroundType(position));
}

bool TerrainGroundEntity::CacheDominantTextures(const TerrainPaintMap& paint) {
    // Checked before anything is written, so a malformed map leaves the earlier bake intact.
    if (!paint.IsValid()) {
        engine::Log::Error("TerrainGroundEntity '{}': the paint map is malformed; nothing baked",
                           gameObject()->name);
        return false;
    }
    const int width = paint.resolution;
    StepX = paint.size.x / static_cast<float>(width);
    StepZ = paint.size.z / static_cast<float>(width);
    PaintMapWidth = width;
    DominateTextures.assign(static_cast<size_t>(width) * width, 0);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < width; ++y) {
            // The comparison is strict, so ties go to the lower layer: weights 0.2, 0.4, 0.4 pick
            // layer 1. A cell with no weight above zero gets layer 0.
            int best = 0;
            float bestWeight = 0.0f;
            for (int layer = 0; layer < paint.layers; ++layer) {
                const float w = paint.Weight(x, y, layer);
                if (w > bestWeight) {
                    bestWeight = w;
                    best = layer;
                }
            }
            // x selects the row, the same layout GetGroundType indexes; the two must change
            // together.
            DominateTextures[static_cast<size_t>(x) * width + y] = static_cast<uint8_t>(best);
        }
    }
    engine::Log::Info("Dominant textures cached");
    return true;
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::TerrainGroundEntity)
