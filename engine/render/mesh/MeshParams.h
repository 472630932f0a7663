#pragma once
// Reads builder parameters from a JSON object, logging every problem with the builder's name.
// Internal to MeshFactory.cpp.
#include <nlohmann/json_fwd.hpp>

#include <set>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class MeshParams {
public:
    MeshParams(const nlohmann::json& params, std::string builder);

    float Float(const char* key, float fallback, float min, float max);
    int Int(const char* key, int fallback, int min, int max);
    bool Bool(const char* key, bool fallback);
    std::string String(const char* key, std::string fallback);
    // A number (same on every axis) or a list of 3 (2) numbers, each within [min, max].
    Vec3 Vector3(const char* key, Vec3 fallback, float min, float max);
    Vec2 Vector2(const char* key, Vec2 fallback, float min, float max);
    // An int (same for all) or a list of `count` ints; `out` keeps its values when absent.
    void Ints(const char* key, int* out, int count, int min, int max);
    std::vector<Vec3> Points(const char* key);

    // Warns about keys no reader asked for (typos in content).
    void WarnUnused();
    bool ok() const { return ok_; }

private:
    const nlohmann::json* Get(const char* key);
    bool Number(const nlohmann::json& v, const char* key, float min, float max, float& out);
    void Fail(const char* key, const std::string& problem);

    const nlohmann::json& params_;
    std::string builder_;
    std::set<std::string> used_;
    bool ok_ = true;
};

}  // namespace engine
