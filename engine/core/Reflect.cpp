/*
 * Converts field values to and from JSON for loading and saving. The FieldIO readers check the
 * JSON shape before they assign, so a value of the wrong shape is reported through
 * LoadContext::Warn and the field keeps what it held. The plain functions in detail do the number,
 * enum, list and object handling. Object references take their own route: SaveContext::RefTo turns
 * a pointer into a local id or an instance id, and LoadContext::Resolve turns either back into a
 * pointer through the same kind of id table or the current Runtime.
 */
#include "engine/core/Reflect.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"

namespace engine {

// A bare integer is an id looked up in locals, while an object names its target by instance id or
// asset name. An unknown id, or a shape not handled here, gives null without a warning, so a
// caller that needs a target must report it, as the BoundEvent reader does.
Object* LoadContext::Resolve(const json& ref) {
    if (ref.is_null()) return nullptr;
    if (ref.is_number_integer()) {
        auto it = locals.find(ref.get<long long>());
        return it == locals.end() ? nullptr : it->second;
    }
    // contains() has to come before the [] access: on a const json, [] with a missing key is
    // undefined behaviour rather than an insert.
    if (ref.is_object() && ref.contains("instance") && ref["instance"].is_number_integer()) {
        Runtime* rt = Runtime::Current();
        return rt ? rt->FindByInstanceID(ref["instance"].get<int>()) : nullptr;
    }
    // A data asset by name ({"asset": "Money"}), so designer-bound calls can reach assets.
    if (ref.is_object() && ref.contains("asset") && ref["asset"].is_string())
        return Assets::Load(ref["asset"].get<std::string>(), Asset::StaticType());
    return nullptr;
}

// The type is compared by address, so only Template's own TypeInfo takes the template route; any
// other type goes to Assets::Load.
Object* LoadContext::LoadAsset(std::string_view assetName, const TypeInfo& type) {
    if (&type == &Template::StaticType()) return Assets::LoadTemplate(assetName);
    return Assets::Load(assetName, type);
}

// Only logs; leaving the field untouched is up to the caller. Helpers that don't know which field
// they are reading pass an empty name, and currentField is used instead, so it must be set before
// a field is read.
void LoadContext::Warn(std::string_view field, std::string_view problem) {
    std::string_view f = field.empty() ? std::string_view(currentField) : field;
    Log::Warning("{}: field '{}': {}; kept its default", source, f, problem);
}

json SaveContext::RefTo(const Object* o) const {
    if (!o || !o->IsAlive()) return nullptr;
    // Transforms are written as part of their object, so a transform is referred to by the
    // object's id (which reads back into a Transform field as that object's transform).
    if (auto* t = dynamic_cast<const Transform*>(o)) o = t->gameObject();
    // The lookup must follow the transform swap above, since the key has to be the owning object.
    // Objects in the table get their short id; others fall back to the instance form, which
    // Resolve can only follow through a current Runtime.
    auto it = locals.find(o);
    if (it != locals.end()) return it->second;
    return json{{"instance", o->GetInstanceID()}};
}

void SaveContext::WriteRef(const Object* o, json& out) const {
    out = RefTo(o);
}

namespace detail {

// Checks the size and every element before writing, so a false result leaves out untouched. On
// success only j.size() entries are written; with a shorter list the rest keep what the caller put
// there, which is how a colour gets its default alpha. out needs room for maxCount floats. Nothing
// is logged here, so the caller words the warning.
bool ReadFloats(const json& j, float* out, int minCount, int maxCount) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount ||
        static_cast<int>(j.size()) > maxCount)
        return false;
    for (const auto& e : j)
        if (!e.is_number()) return false;
    for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
    return true;
}

namespace {
// The number in `j` as a double, when it is a finite number within [lo, hi]; bools read as 0/1.
bool NumberWithin(const json& j, double lo, double hi, double& out, LoadContext& c) {
    // Bools need their own branch because is_number() is false for them.
    if (j.is_boolean()) {
        out = j.get<bool>() ? 1.0 : 0.0;
        return true;
    }
    if (!j.is_number()) return c.Warn("", "expected a number"), false;
    out = j.get<double>();
    // isfinite is needed as well as the bounds, since NaN compares false against both and would
    // pass.
    if (!std::isfinite(out) || out < lo || out > hi)
        return c.Warn("", fmt::format("{} is out of range for this field", j.dump())), false;
    return true;
}
}  // namespace

// Integers stored as signed are compared exactly as long long. Everything else goes through a
// double, is range checked, then truncated toward zero: with max 255, 254.9 gives 254 but 255.5 is
// refused. out changes only on success.
bool ReadInteger(const json& j, long long& out, LoadContext& c, long long min, long long max) {
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        const long long v = j.get<long long>();
        if (v < min || v > max)
            return c.Warn("", fmt::format("{} is out of range for this field", v)), false;
        out = v;
        return true;
    }
    double d;
    if (!NumberWithin(j, static_cast<double>(min), static_cast<double>(max), d, c)) return false;
    out = static_cast<long long>(d);
    return true;
}
// The JSON parser stores non-negative whole numbers as unsigned, so those are compared exactly.
// Other numbers pass through a double with a lower bound of 0, so -1 is refused instead of
// wrapping to a huge value.
bool ReadUnsigned(const json& j, unsigned long long& out, LoadContext& c, unsigned long long max) {
    if (j.is_number_unsigned()) {
        const unsigned long long v = j.get<unsigned long long>();
        if (v > max) return c.Warn("", fmt::format("{} is out of range for this field", v)), false;
        out = v;
        return true;
    }
    double d;
    if (!NumberWithin(j, 0.0, static_cast<double>(max), d, c)) return false;
    out = static_cast<unsigned long long>(d);
    return true;
}
// max is a magnitude: the accepted range runs from -max to max.
bool ReadReal(const json& j, double& out, LoadContext& c, double max) {
    return NumberWithin(j, -max, max, out, c);
}
void WriteInteger(json& out, long long v) {
    out = v;
}
void WriteUnsigned(json& out, unsigned long long v) {
    out = v;
}
void WriteReal(json& out, double v) {
    out = v;
}
void WriteString(json& out, std::string_view v) {
    out = std::string(v);
}
void WriteNull(json& out) {
    out = nullptr;
}

// Accepts a number or a name. A name's position in the list becomes the value, so names must
// follow the enum's order, counting from 0 without gaps: with {"A", "B", "C"}, "C" gives 2 and the
// number 3 is refused. On failure out is left alone.
bool ReadEnum(const json& j, std::span<const char* const> names, long long& out, LoadContext& c) {
    if (j.is_number_integer()) {
        // A flag enum (no names) takes any number; a named one only the numbers it names.
        const long long v = j.get<long long>();
        if (names.empty() || (v >= 0 && static_cast<size_t>(v) < names.size())) {
            out = v;
            return true;
        }
        c.Warn("", fmt::format("{} is not one of the {} values of this field", v, names.size()));
        return false;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        for (size_t i = 0; i < names.size(); ++i)
            if (s == names[i]) {
                out = static_cast<long long>(i);
                return true;
            }
    }
    c.Warn("", "unknown enum value " + j.dump());
    return false;
}
// Writes the name when v is a position in the list and the plain number otherwise. An empty list,
// as for flag enums, therefore gives a number, which ReadEnum accepts.
void WriteEnum(json& out, std::span<const char* const> names, long long v) {
    if (v >= 0 && static_cast<size_t>(v) < names.size())
        out = names[static_cast<size_t>(v)];
    else
        out = static_cast<int>(v);
}

bool IsNull(const json& j) {
    return j.is_null();
}
bool IsObject(const json& j) {
    return j.is_object();
}
// Null when j is not a string. The pointer refers to storage inside j, so it lasts only as long as
// j is neither changed nor destroyed.
const std::string* AsString(const json& j) {
    return j.get_ptr<const std::string*>();
}
std::string Dump(const json& j) {
    return j.dump();
}
// Elsewhere than on success n is not written, so callers must check the result before using it.
bool ArraySize(const json& j, size_t& n, LoadContext& c) {
    if (!j.is_array()) return c.Warn("", "expected a list"), false;
    n = j.size();
    return true;
}
// No bounds check: i must be below the size ArraySize reported.
const json& Element(const json& j, size_t i) {
    return j[i];
}
void SetArray(json& out) {
    out = json::array();
}
// Adds a null placeholder and returns it for the caller to fill in. The next Append may move the
// elements, so finish with one reference before asking for another.
json& Append(json& array) {
    array.push_back(nullptr);
    return array.back();
}
void SetObject(json& out) {
    out = json::object();
}
// Creates the member as null when it is missing, so this is for writing; FindMember looks up
// without inserting.
json& Member(json& object, const std::string& name) {
    return object[name];
}
const json* FindMember(const json& object, const std::string& name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

std::string StripNamespace(std::string_view name) {
    // The last "::" outside template arguments.
    size_t cut = 0;
    // Tracks how many template brackets are open. In "engine::Ref<engine::Light>" the first "::"
    // sets cut to 8, while the second is at depth 1 and ignored, leaving "Ref<engine::Light>".
    int depth = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') cut = i + 2;
    }
    return std::string(name.substr(cut));
}

// Fits a resolved object to the type a field wants. A null type means no filter. An object that
// already has the type is returned as it is, a game object is searched for a matching component,
// and anything else gives null.
Object* ComponentOrObject(Object* o, const TypeInfo* type) {
    if (!o || !type) return o;
    if (o->GetType().IsA(*type)) return o;
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent(*type);
    return nullptr;
}

}  // namespace detail

// Numbers count too: any non-zero value, such as 0.5, reads as true.
void FieldIO<bool>::Read(bool& v, const json& j, LoadContext& c) {
    if (j.is_boolean())
        v = j.get<bool>();
    else if (j.is_number())
        v = j.get<double>() != 0.0;
    else
        c.Warn("", "expected true or false");
}
void FieldIO<bool>::Write(const bool& v, json& out, SaveContext&) {
    out = v;
}

void FieldIO<std::string>::Read(std::string& v, const json& j, LoadContext& c) {
    if (j.is_string())
        v = j.get<std::string>();
    else
        c.Warn("", "expected a string");
}
void FieldIO<std::string>::Write(const std::string& v, json& out, SaveContext&) {
    out = v;
}

// Elements of vector<bool> are proxies rather than bool&, so FieldIO<bool>::Read can't fill them
// in place. An entry that is not a JSON bool, even the number 1, becomes false without a warning,
// which keeps the later entries at their positions.
void FieldIO<std::vector<bool>>::Read(std::vector<bool>& v, const json& j, LoadContext& c) {
    if (!j.is_array()) return c.Warn("", "expected a list");
    v.clear();
    for (const auto& e : j) v.push_back(e.is_boolean() ? e.get<bool>() : false);
}
void FieldIO<std::vector<bool>>::Write(const std::vector<bool>& v, json& out, SaveContext&) {
    out = json::array();
    for (bool b : v) out.push_back(b);
}

// The vector readers want exactly as many numbers as there are components; a shorter or longer
// list is refused whole, never partly applied.
void FieldIO<Vec2>::Read(Vec2& v, const json& j, LoadContext& c) {
    float f[2] = {v.x, v.y};
    if (detail::ReadFloats(j, f, 2, 2))
        v = Vec2(f[0], f[1]);
    else
        c.Warn("", "expected [x, y]");
}
void FieldIO<Vec2>::Write(const Vec2& v, json& out, SaveContext&) {
    out = json::array({v.x, v.y});
}

void FieldIO<Vec3>::Read(Vec3& v, const json& j, LoadContext& c) {
    float f[3] = {v.x, v.y, v.z};
    if (detail::ReadFloats(j, f, 3, 3))
        v = Vec3(f[0], f[1], f[2]);
    else
        c.Warn("", "expected [x, y, z]");
}
void FieldIO<Vec3>::Write(const Vec3& v, json& out, SaveContext&) {
    out = json::array({v.x, v.y, v.z});
}

void FieldIO<Vec4>::Read(Vec4& v, const json& j, LoadContext& c) {
    float f[4] = {v.x, v.y, v.z, v.w};
    if (detail::ReadFloats(j, f, 4, 4))
        v = Vec4(f[0], f[1], f[2], f[3]);
    else
        c.Warn("", "expected [x, y, z, w]");
}
void FieldIO<Vec4>::Write(const Vec4& v, json& out, SaveContext&) {
    out = json::array({v.x, v.y, v.z, v.w});
}

void FieldIO<Color>::Write(const Color& v, json& out, SaveContext&) {
    out = json::array({v.r, v.g, v.b, v.a});
}
// Written as four numbers, so the reader takes it as a quaternion and not as Euler angles.
void FieldIO<Quat>::Write(const Quat& v, json& out, SaveContext&) {
    out = json::array({v.x, v.y, v.z, v.w});
}
void FieldIO<LayerMask>::Write(const LayerMask& v, json& out, SaveContext&) {
    out = v.value;
}

void FieldIO<Color>::Read(Color& v, const json& j, LoadContext& c) {
    if (j.is_string()) {
        Color parsed;
        if (Color::FromHex(j.get<std::string>(), parsed))
            v = parsed;
        else
            c.Warn("", "bad colour " + j.dump());
        // Returns for good and bad strings alike, so a bad one isn't reported a second time as a
        // malformed list.
        return;
    }
    // Alpha starts at 1 rather than at the field's current alpha, so [1, 0, 0] reads as opaque
    // red.
    float f[4] = {v.r, v.g, v.b, 1.0f};
    if (detail::ReadFloats(j, f, 3, 4))
        v = Color(f[0], f[1], f[2], f[3]);
    else
        c.Warn("", "expected [r, g, b(, a)] or \"#RRGGBB\"");
}

// The list length picks the meaning: three numbers are Euler degrees, four a quaternion. Three
// entries that aren't all numbers fall through to the second test, fail it on size and end in the
// warning.
void FieldIO<Quat>::Read(Quat& v, const json& j, LoadContext& c) {
    float f[4] = {0, 0, 0, 1};
    if (j.is_array() && j.size() == 3 && detail::ReadFloats(j, f, 3, 3)) {
        v = Quat::Euler(f[0], f[1], f[2]);
    } else if (detail::ReadFloats(j, f, 4, 4)) {
        Quat q(f[0], f[1], f[2], f[3]);
        // The squared length is checked before normalizing, because dividing by a length near zero
        // gives a meaningless rotation, and huge components can overflow to infinity. [0, 0, 0, 2]
        // has a squared length of 4 and becomes [0, 0, 0, 1].
        float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        if (len2 < 1e-8f || !std::isfinite(len2))
            c.Warn("", "zero or invalid quaternion");
        else
            v = q.Normalized();
    } else {
        c.Warn("", "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    }
}

void FieldIO<LayerMask>::Read(LayerMask& v, const json& j, LoadContext& c) {
    if (j.is_number_integer()) {
        v.value = j.get<int>();
        return;
    }
    if (j.is_array()) {
        // Each layer sets one bit, so layers 0 and 3 give 1 | 8 = 9. Unknown entries are reported
        // and skipped while the rest still count. The result replaces the old mask, so an empty
        // list means no layers.
        int mask = 0;
        for (const auto& e : j) {
            // An entry that is neither a string nor an integer becomes -1, so it meets the same
            // range check and warning as an unknown layer.
            int layer = e.is_string() ? Layers::NameToLayer(e.get<std::string>())
                                      : (e.is_number_integer() ? e.get<int>() : -1);
            if (layer < 0 || layer >= Layers::kCount)
                c.Warn("", "unknown layer " + e.dump());
            else
                mask |= 1 << layer;
        }
        v.value = mask;
        return;
    }
    c.Warn("", "expected a mask number or a list of layer names");
}

namespace {
// Indexed by WrapMode's numeric value when writing and turned back into one by position when
// reading, so the order must match the enum. ReadWrap's loop count must grow with the list.
const char* kWrapNames[] = {"Clamp", "Loop", "PingPong"};

bool ReadWrap(const json& j, WrapMode& out) {
    if (!j.is_string()) return false;
    for (int i = 0; i < 3; ++i)
        if (j.get<std::string>() == kWrapNames[i]) {
            out = static_cast<WrapMode>(i);
            return true;
        }
    return false;
}

// Takes the short form [time, value, inTangent, outTangent], where missing tangents are 0, or an
// object that must have time and value. In the object form, other members that are absent or not
// numbers keep Keyframe's own defaults.
bool ReadKey(const json& k, Keyframe& key) {
    if (k.is_array()) {
        float f[4] = {0, 0, 0, 0};
        if (!detail::ReadFloats(k, f, 2, 4)) return false;
        key.time = f[0], key.value = f[1], key.inTangent = f[2], key.outTangent = f[3];
        return true;
    }
    if (!k.is_object() || !k.contains("time") || !k.contains("value")) return false;
    auto num = [&](const char* name, float& out) {
        if (k.contains(name) && k[name].is_number()) out = k[name].get<float>();
    };
    num("time", key.time);
    num("value", key.value);
    num("inTangent", key.inTangent);
    num("outTangent", key.outTangent);
    num("inWeight", key.inWeight);
    num("outWeight", key.outWeight);
    if (k.contains("weighted") && k["weighted"].is_string()) {
        const std::string w = k["weighted"].get<std::string>();
        // An unrecognised name falls back to None.
        key.weightedMode = w == "In"     ? WeightedMode::In
                           : w == "Out"  ? WeightedMode::Out
                           : w == "Both" ? WeightedMode::Both
                                         : WeightedMode::None;
    }
    return true;
}
}  // namespace

// Accepts a bare list of keys, or an object that can also carry the wrap modes.
void FieldIO<AnimationCurve>::Read(AnimationCurve& v, const json& j, LoadContext& c) {
    const json* keys = &j;
    if (j.is_object()) {
        if (!j.contains("keys")) return c.Warn("", "a curve needs \"keys\"");
        keys = &j["keys"];
    }
    if (!keys->is_array()) return c.Warn("", "expected a list of curve keys");
    // Keys are collected apart from v, so the errors above leave the old curve whole. One bad key
    // is dropped without losing the others.
    std::vector<Keyframe> parsed;
    for (const auto& k : *keys) {
        Keyframe key;
        if (ReadKey(k, key))
            parsed.push_back(key);
        else
            c.Warn("", "skipped a bad curve key " + k.dump());
    }
    AnimationCurve curve(std::move(parsed));
    // Starts from the field's current wrap modes. ReadWrap writes only on a match, so a missing or
    // unknown mode leaves these in place.
    curve.preWrapMode = v.preWrapMode;
    curve.postWrapMode = v.postWrapMode;
    if (j.is_object()) {
        if (j.contains("pre") && !ReadWrap(j["pre"], curve.preWrapMode))
            c.Warn("", "unknown wrap mode");
        if (j.contains("post") && !ReadWrap(j["post"], curve.postWrapMode))
            c.Warn("", "unknown wrap mode");
    }
    v = std::move(curve);
}

void FieldIO<AnimationCurve>::Write(const AnimationCurve& v, json& out, SaveContext&) {
    json keys = json::array();
    for (const Keyframe& k : v.keys()) {
        // Unweighted keys use the short list, which has no room for weights; weighted ones need
        // the object form that ReadKey also understands.
        if (k.weightedMode == WeightedMode::None) {
            keys.push_back(json::array({k.time, k.value, k.inTangent, k.outTangent}));
        } else {
            // Indexed by the enum's number, so the order must follow WeightedMode, and the
            // spelling must match the strings ReadKey compares with.
            const char* names[] = {"None", "In", "Out", "Both"};
            keys.push_back({{"time", k.time},
                            {"value", k.value},
                            {"inTangent", k.inTangent},
                            {"outTangent", k.outTangent},
                            {"inWeight", k.inWeight},
                            {"outWeight", k.outWeight},
                            {"weighted", names[static_cast<int>(k.weightedMode)]}});
        }
    }
    out = {{"keys", keys},
           {"pre", kWrapNames[static_cast<int>(v.preWrapMode)]},
           {"post", kWrapNames[static_cast<int>(v.postWrapMode)]}};
}

void FieldIO<BoundEvent>::Read(BoundEvent& v, const json& j, LoadContext& c) {
    const json* calls = &j;
    if (j.is_object() && j.contains("calls")) calls = &j["calls"];
    if (!calls->is_array()) return c.Warn("", "expected a list of calls");
    // Cleared only once the input is known to be a list, so a malformed value keeps the existing
    // calls. From here on the loaded list replaces them rather than adding to them.
    v.calls.clear();
    for (const auto& e : *calls) {
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
            c.Warn("", "a call needs a target and a method name");
            continue;
        }
        BoundCall call;
        call.method = e["method"].get<std::string>();
        // A missing target is passed on as JSON null and resolves to null. The call is still kept,
        // with a warning, so the list holds its place for it.
        call.target = c.Resolve(e.value("target", json()));
        if (!call.target) c.Warn("", "call '" + call.method + "' has no target");
        if (e.contains("arg")) {
            const json& a = e["arg"];
            auto& arg = call.argument;
            // The order of tests matters: is_number() is also true for integers, so they must be
            // caught first. 3 becomes an Int with both i = 3 and f = 3.0, while 3.5 becomes a
            // Float with only f set.
            if (a.is_boolean())
                arg.kind = BoundArgument::Kind::Bool, arg.b = a.get<bool>();
            else if (a.is_number_integer())
                arg.kind = BoundArgument::Kind::Int, arg.i = a.get<int>(), arg.f = a.get<float>();
            else if (a.is_number())
                arg.kind = BoundArgument::Kind::Float, arg.f = a.get<float>();
            else if (a.is_string())
                arg.kind = BoundArgument::Kind::String, arg.s = a.get<std::string>();
            else if (a.is_object() && a.contains("object"))
                arg.kind = BoundArgument::Kind::Object, arg.object = c.Resolve(a["object"]);
        }
        v.calls.push_back(std::move(call));
    }
}

void FieldIO<BoundEvent>::Write(const BoundEvent& v, json& out, SaveContext& c) {
    json calls = json::array();
    for (const auto& call : v.calls) {
        // Get() gives null for a destroyed target, so a stale handle is written as null instead of
        // being followed.
        json e{{"target", c.RefTo(call.target.Get())}, {"method", call.method}};
        const auto& a = call.argument;
        switch (a.kind) {
            // No "arg" member is written, and Read then leaves the argument as a new BoundCall has
            // it.
            case BoundArgument::Kind::None:
                break;
            case BoundArgument::Kind::Float:
                e["arg"] = a.f;
                break;
            case BoundArgument::Kind::Int:
                e["arg"] = a.i;
                break;
            case BoundArgument::Kind::Bool:
                e["arg"] = a.b;
                break;
            case BoundArgument::Kind::String:
                e["arg"] = a.s;
                break;
            case BoundArgument::Kind::Object:
                // Wrapped in an object so that Read can tell a reference from a plain integer
                // argument; a bare local id would read back as an Int.
                e["arg"] = json{{"object", c.RefTo(a.object.Get())}};
                break;
        }
        calls.push_back(std::move(e));
    }
    out = json{{"calls", calls}};
}

}  // namespace engine
