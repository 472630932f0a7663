/*
 * Reads typed, range-checked builder parameters from a JSON object. The typed readers look their
 * key up through Get, which also records it as known, and report bad values through Fail, which
 * logs and clears the ok flag for good. A bad value yields the fallback or an empty list rather
 * than an exception, so a caller can read everything first, then test ok() once. WarnUnused
 * compares the object's keys with the recorded ones and therefore belongs after the last read.
 */
#include "engine/render/mesh/MeshParams.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

using json = nlohmann::json;

// Keeps a reference to the JSON, not a copy, so the object must outlive this reader. The two
// structural keys are marked as used from the start, or WarnUnused would report them as typos.
MeshParams::MeshParams(const json& params, std::string builder)
    : params_(params), builder_(std::move(builder)) {
    used_.insert("builder");
    used_.insert("params");
}

// The key is recorded even when it is absent. Null means "not given", which the readers treat as a
// request for the default, not as an error.
const json* MeshParams::Get(const char* key) {
    used_.insert(key);
    if (!params_.is_object()) return nullptr;
    auto it = params_.find(key);
    return it == params_.end() ? nullptr : &*it;
}

void MeshParams::Fail(const char* key, const std::string& problem) {
    Log::Error("Mesh builder '{}': parameter '{}' {}", builder_, key, problem);
    ok_ = false;
}

bool MeshParams::Number(const json& v, const char* key, float min, float max, float& out) {
    if (!v.is_number()) {
        Fail(key, "must be a number, got " + v.dump());
        return false;
    }
    const double d = v.get<double>();
    // The finite test is needed because NaN compares false with both limits and would pass as in
    // range. Both limits are inclusive, and the check is made on the double, before narrowing to
    // float.
    if (!std::isfinite(d) || d < min || d > max) {
        Fail(key, fmt::format("is {} but must be in [{}, {}]", d, min, max));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

float MeshParams::Float(const char* key, float fallback, float min, float max) {
    const json* v = Get(key);
    float out = fallback;
    // Number writes to out just on success, so a rejected value leaves the fallback in place.
    if (v) Number(*v, key, min, max, out);
    return out;
}

int MeshParams::Int(const char* key, int fallback, int min, int max) {
    const json* v = Get(key);
    if (!v) return fallback;
    // Judged by JSON type, not by value: 4 is accepted, but 4.0 is stored as a floating-point
    // number and rejected.
    if (!v->is_number_integer()) {
        Fail(key, "must be a whole number, got " + v->dump());
        return fallback;
    }
    // Read wide so that the range check sees the real value: 3000000000 doesn't fit a 32-bit int
    // and would be changed by an earlier cast.
    const long long i = v->get<long long>();
    if (i < min || i > max) {
        Fail(key, fmt::format("is {} but must be in [{}, {}]", i, min, max));
        return fallback;
    }
    return static_cast<int>(i);
}

bool MeshParams::Bool(const char* key, bool fallback) {
    const json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Fail(key, "must be true or false, got " + v->dump());
        return fallback;
    }
    return v->get<bool>();
}

std::string MeshParams::String(const char* key, std::string fallback) {
    const json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_string()) {
        Fail(key, "must be a string, got " + v->dump());
        return fallback;
    }
    return v->get<std::string>();
}

Vec3 MeshParams::Vector3(const char* key, Vec3 fallback, float min, float max) {
    const json* v = Get(key);
    if (!v) return fallback;
    float f[3] = {fallback.x, fallback.y, fallback.z};
    if (v->is_number()) {
        if (Number(*v, key, min, max, f[0])) f[1] = f[2] = f[0];
    } else if (v->is_array() && v->size() == 3) {
        // One bad entry discards the whole list, so the result never mixes given axes with default
        // ones.
        for (size_t k = 0; k < 3; ++k)
            if (!Number((*v)[k], key, min, max, f[k])) return fallback;
    } else {
        Fail(key, "must be a number or [x, y, z], got " + v->dump());
        return fallback;
    }
    return Vec3(f[0], f[1], f[2]);
}

Vec2 MeshParams::Vector2(const char* key, Vec2 fallback, float min, float max) {
    const json* v = Get(key);
    if (!v) return fallback;
    float f[2] = {fallback.x, fallback.y};
    if (v->is_number()) {
        if (Number(*v, key, min, max, f[0])) f[1] = f[0];
    } else if (v->is_array() && v->size() == 2) {
        for (size_t k = 0; k < 2; ++k)
            if (!Number((*v)[k], key, min, max, f[k])) return fallback;
    } else {
        Fail(key, "must be a number or [x, z], got " + v->dump());
        return fallback;
    }
    return Vec2(f[0], f[1]);
}

void MeshParams::Ints(const char* key, int* out, int count, int min, int max) {
    const json* v = Get(key);
    if (!v) return;
    auto valid = [&](const json& e) {
        return e.is_number_integer() && e.get<long long>() >= min && e.get<long long>() <= max;
    };
    // A list must have exactly count valid entries. Otherwise the value itself is tried as a
    // single number, which a list can never be, so a wrong list ends in Fail with out untouched.
    if (v->is_array() && static_cast<int>(v->size()) == count &&
        std::all_of(v->begin(), v->end(), valid)) {
        for (int k = 0; k < count; ++k) out[k] = (*v)[static_cast<size_t>(k)].get<int>();
    } else if (valid(*v)) {
        for (int k = 0; k < count; ++k) out[k] = v->get<int>();
    } else {
        Fail(key, fmt::format("must be a whole number in [{}, {}] or a list of {}, got {}", min,
                              max, count, v->dump()));
    }
}

std::vector<Vec3> MeshParams::Points(const char* key) {
    std::vector<Vec3> out;
    const json* v = Get(key);
    if (!v) return out;
    if (!v->is_array()) {
        Fail(key, "must be a list of [x, y, z] points");
        return out;
    }
    for (const json& p : *v) {
        float f[3];
        if (!p.is_array() || p.size() != 3 || !Number(p[0], key, -1e6f, 1e6f, f[0]) ||
            !Number(p[1], key, -1e6f, 1e6f, f[1]) || !Number(p[2], key, -1e6f, 1e6f, f[2])) {
            // Number has already logged a bad coordinate and cleared ok_, so this message is added
            // just when nothing has failed yet, as with an entry of the wrong length. Points read
            // so far are dropped.
            if (ok_) Fail(key, "has an entry that is not [x, y, z]: " + p.dump());
            return {};
        }
        out.emplace_back(f[0], f[1], f[2]);
    }
    return out;
}

void MeshParams::WarnUnused() {
    if (!params_.is_object()) return;
    for (auto it = params_.begin(); it != params_.end(); ++it)
        if (!used_.count(it.key()))
            Log::Warning("Mesh builder '{}': unknown parameter '{}' ignored", builder_, it.key());
}

}  // namespace engine
