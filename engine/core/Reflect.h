#pragma once
// Field reflection: how designer fields of each kind are read from and written to JSON, and
// the builders that Reflect functions use. Include this in .cpp files only (it pulls in the
// JSON library).
#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace engine {

using json = nlohmann::json;

// Maps the local ids of one file to the objects made from it.
class LoadContext {
public:
    std::string source;  // file or template name, for messages
    std::unordered_map<long long, Object*> locals;

    // null -> nullptr; a number -> local id; {"instance": N} -> a live object by instance id;
    // {"asset": "Name"} -> the data asset of that name (loaded on first use).
    Object* Resolve(const json& ref);
    Object* LoadAsset(std::string_view name, const TypeInfo& type);
    void Warn(std::string_view field, std::string_view problem);
    std::string currentField;
};

class SaveContext {
public:
    std::unordered_map<const Object*, long long> locals;
    json RefTo(const Object* o) const;
};

template <class S>
class RecordBuilder;

template <class S>
concept ReflectedRecord = !std::is_base_of_v<Object, S> && requires(RecordBuilder<S> & b) {
    S::Reflect(b);
};

template <class T>
struct FieldIO;  // Read(T&, const json&, LoadContext&), Write(const T&, SaveContext&) -> json

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct FieldIO<T> {
    static void Read(T& v, const json& j, LoadContext& c) {
        if (j.is_number())
            v = j.get<T>();
        else if (j.is_boolean())
            v = static_cast<T>(j.get<bool>());
        else
            c.Warn("", "expected a number");
    }
    static json Write(const T& v, SaveContext&) { return v; }
};
template <>
struct FieldIO<bool> {
    static void Read(bool& v, const json& j, LoadContext& c) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number())
            v = j.get<double>() != 0.0;
        else
            c.Warn("", "expected true or false");
    }
    static json Write(const bool& v, SaveContext&) { return v; }
};
template <>
struct FieldIO<std::string> {
    static void Read(std::string& v, const json& j, LoadContext& c) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            c.Warn("", "expected a string");
    }
    static json Write(const std::string& v, SaveContext&) { return v; }
};
template <class E>
requires std::is_enum_v<E>
struct FieldIO<E> {
    static void Read(E& v, const json& j, LoadContext& c) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
            return;
        }
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                const auto& names = EnumNames<E>::names;
                for (size_t i = 0; i < names.size(); ++i)
                    if (j.get<std::string>() == names[i]) {
                        v = static_cast<E>(i);
                        return;
                    }
            }
        }
        c.Warn("", "unknown enum value " + j.dump());
    }
    static json Write(const E& v, SaveContext&) {
        if constexpr (EnumNames<E>::defined) {
            auto i = static_cast<size_t>(v);
            if (i < EnumNames<E>::names.size()) return EnumNames<E>::names[i];
        }
        return static_cast<int>(v);
    }
};

namespace detail {
bool ReadFloats(const json& j, float* out, int minCount, int maxCount);
}

template <>
struct FieldIO<Vec2> {
    static void Read(Vec2& v, const json& j, LoadContext& c) {
        float f[2] = {v.x, v.y};
        if (detail::ReadFloats(j, f, 2, 2))
            v = Vec2(f[0], f[1]);
        else
            c.Warn("", "expected [x, y]");
    }
    static json Write(const Vec2& v, SaveContext&) { return json::array({v.x, v.y}); }
};
template <>
struct FieldIO<Vec3> {
    static void Read(Vec3& v, const json& j, LoadContext& c) {
        float f[3] = {v.x, v.y, v.z};
        if (detail::ReadFloats(j, f, 3, 3))
            v = Vec3(f[0], f[1], f[2]);
        else
            c.Warn("", "expected [x, y, z]");
    }
    static json Write(const Vec3& v, SaveContext&) { return json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldIO<Vec4> {
    static void Read(Vec4& v, const json& j, LoadContext& c) {
        float f[4] = {v.x, v.y, v.z, v.w};
        if (detail::ReadFloats(j, f, 4, 4))
            v = Vec4(f[0], f[1], f[2], f[3]);
        else
            c.Warn("", "expected [x, y, z, w]");
    }
    static json Write(const Vec4& v, SaveContext&) { return json::array({v.x, v.y, v.z, v.w}); }
};
// Colours: [r, g, b], [r, g, b, a] or "#RRGGBB[AA]".
template <>
struct FieldIO<Color> {
    static void Read(Color& v, const json& j, LoadContext& c);
    static json Write(const Color& v, SaveContext&) { return json::array({v.r, v.g, v.b, v.a}); }
};
// Rotations: Euler degrees [x, y, z] or a quaternion [x, y, z, w].
template <>
struct FieldIO<Quat> {
    static void Read(Quat& v, const json& j, LoadContext& c);
    static json Write(const Quat& v, SaveContext&) { return json::array({v.x, v.y, v.z, v.w}); }
};
// Layer masks: a number or a list of layer names.
template <>
struct FieldIO<LayerMask> {
    static void Read(LayerMask& v, const json& j, LoadContext& c);
    static json Write(const LayerMask& v, SaveContext&) { return v.value; }
};
// Curves: {"keys": [[time, value, inTangent, outTangent], ...], "pre": "Clamp", "post": "Loop"}
// or just the list of keys; a key may also be an object with those names plus weights.
template <>
struct FieldIO<AnimationCurve> {
    static void Read(AnimationCurve& v, const json& j, LoadContext& c);
    static json Write(const AnimationCurve& v, SaveContext& c);
};
template <>
struct FieldIO<BoundEvent> {
    static void Read(BoundEvent& v, const json& j, LoadContext& c);
    static json Write(const BoundEvent& v, SaveContext& c);
};

// References: assets by name; scene objects and components by local id.
template <class T>
struct FieldIO<Ref<T>> {
    static void Read(Ref<T>& v, const json& j, LoadContext& c) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (j.is_null()) {
                v = nullptr;
            } else if (j.is_string()) {
                Object* o = c.LoadAsset(j.get<std::string>(), T::StaticType());
                v = static_cast<T*>(o);
            } else {
                c.Warn("", "expected an asset name");
            }
        } else {
            v = ResolveAs(c.Resolve(j));
            if (!j.is_null() && !v) c.Warn("", "reference " + j.dump() + " does not resolve");
        }
    }
    static json Write(const Ref<T>& v, SaveContext& c) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            return v ? json(v->name) : json(nullptr);
        } else {
            return c.RefTo(AsObject(v.Get()));
        }
    }

private:
    static T* ResolveAs(Object* o);
    static const Object* AsObject(T* p) {
        if constexpr (std::is_base_of_v<Object, T>)
            return p;
        else
            return dynamic_cast<const Object*>(p);
    }
};

// Plain pointers to assets are allowed too (assets live for the whole process).
template <class T>
requires std::is_base_of_v<Asset, T>
struct FieldIO<T*> {
    static void Read(T*& v, const json& j, LoadContext& c) {
        Ref<T> r(v);
        FieldIO<Ref<T>>::Read(r, j, c);
        v = r.Get();
    }
    static json Write(T* const& v, SaveContext&) { return v ? json(v->name) : json(nullptr); }
};

template <class T>
struct FieldIO<std::vector<T>> {
    static void Read(std::vector<T>& v, const json& j, LoadContext& c) {
        if (!j.is_array()) {
            c.Warn("", "expected a list");
            return;
        }
        v.clear();
        v.reserve(j.size());
        for (const auto& e : j) {
            T item{};
            FieldIO<T>::Read(item, e, c);
            v.push_back(std::move(item));
        }
    }
    static json Write(const std::vector<T>& v, SaveContext& c) {
        json out = json::array();
        for (const auto& e : v) out.push_back(FieldIO<T>::Write(e, c));
        return out;
    }
};
template <>
struct FieldIO<std::vector<bool>> {
    static void Read(std::vector<bool>& v, const json& j, LoadContext& c) {
        if (!j.is_array()) return c.Warn("", "expected a list");
        v.clear();
        for (const auto& e : j) v.push_back(e.is_boolean() ? e.get<bool>() : false);
    }
    static json Write(const std::vector<bool>& v, SaveContext&) {
        json out = json::array();
        for (bool b : v) out.push_back(b);
        return out;
    }
};
template <class T, size_t N>
struct FieldIO<std::array<T, N>> {
    static void Read(std::array<T, N>& v, const json& j, LoadContext& c) {
        if (!j.is_array()) return c.Warn("", "expected a list");
        for (size_t i = 0; i < N && i < j.size(); ++i) FieldIO<T>::Read(v[i], j[i], c);
    }
    static json Write(const std::array<T, N>& v, SaveContext& c) {
        json out = json::array();
        for (const auto& e : v) out.push_back(FieldIO<T>::Write(e, c));
        return out;
    }
};

// Nested records: structs with `static void Reflect(engine::RecordBuilder<S>&)`.
template <class S>
class RecordBuilder {
public:
    struct Entry {
        std::string name;
        std::function<void(S&, const json&, LoadContext&)> read;
        std::function<void(const S&, json&, SaveContext&)> write;
    };
    template <class M>
    RecordBuilder& Field(std::string name, M S::*member) {
        entries_.push_back(
            {name,
             [member](S& s, const json& j, LoadContext& c) { FieldIO<M>::Read(s.*member, j, c); },
             [member, name](const S& s, json& out, SaveContext& c) {
                 out[name] = FieldIO<M>::Write(s.*member, c);
             }});
        return *this;
    }
    static const std::vector<Entry>& Entries() {
        static const std::vector<Entry> entries = [] {
            RecordBuilder b;
            S::Reflect(b);
            return std::move(b.entries_);
        }();
        return entries;
    }

private:
    std::vector<Entry> entries_;
};

template <ReflectedRecord S>
struct FieldIO<S> {
    static void Read(S& v, const json& j, LoadContext& c) {
        if (!j.is_object()) return c.Warn("", "expected an object");
        for (const auto& e : RecordBuilder<S>::Entries()) {
            auto it = j.find(e.name);
            if (it != j.end()) e.read(v, *it, c);
        }
    }
    static json Write(const S& v, SaveContext& c) {
        json out = json::object();
        for (const auto& e : RecordBuilder<S>::Entries()) e.write(v, out, c);
        return out;
    }
};

// --- Type builder used by Reflect(TypeBuilder<T>&) ---
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](Object& o, const json& j, LoadContext& c) {
            FieldIO<M>::Read(static_cast<T&>(o).*member, j, c);
        };
        f.write = [member, name](const Object& o, json& out, SaveContext& c) {
            out[name] = FieldIO<M>::Write(static_cast<const T&>(o).*member, c);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A field read and written through accessors (for state kept behind a setter).
    template <class V>
    TypeBuilder& Property(std::string name, V (T::*get)() const, void (T::*set)(V)) {
        using Plain = std::remove_cvref_t<V>;
        FieldInfo f;
        f.name = name;
        f.read = [get, set](Object& o, const json& j, LoadContext& c) {
            T& t = static_cast<T&>(o);
            Plain v = (t.*get)();
            FieldIO<Plain>::Read(v, j, c);
            (t.*set)(v);
        };
        f.write = [get, name](const Object& o, json& out, SaveContext& c) {
            out[name] = FieldIO<Plain>::Write((static_cast<const T&>(o).*get)(), c);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    TypeBuilder& ExecutionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }
    // Methods that designer-bound events may call.
    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        return AddMethod(name, ArgKind::None,
                         [fn](Object& o, const BoundArgument&) { (static_cast<T&>(o).*fn)(); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(float)) {
        return AddMethod(name, ArgKind::Float, [fn](Object& o, const BoundArgument& a) {
            (static_cast<T&>(o).*fn)(a.f);
        });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(int)) {
        return AddMethod(name, ArgKind::Int, [fn](Object& o, const BoundArgument& a) {
            (static_cast<T&>(o).*fn)(a.i);
        });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(bool)) {
        return AddMethod(name, ArgKind::Bool, [fn](Object& o, const BoundArgument& a) {
            (static_cast<T&>(o).*fn)(a.b);
        });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(const std::string&)) {
        return AddMethod(name, ArgKind::String, [fn](Object& o, const BoundArgument& a) {
            (static_cast<T&>(o).*fn)(a.s);
        });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(Object*)) {
        return AddMethod(name, ArgKind::Object, [fn](Object& o, const BoundArgument& a) {
            (static_cast<T&>(o).*fn)(a.object.Get());
        });
    }

private:
    TypeBuilder& AddMethod(std::string name, ArgKind kind,
                           std::function<void(Object&, const BoundArgument&)> fn) {
        info_.methods.push_back({std::move(name), kind, std::move(fn)});
        return *this;
    }
    TypeInfo& info_;
};

namespace detail {
std::string StripNamespace(std::string_view name);
// A reference to a game object, read into a component field, means its first component of
// that type.
Object* ComponentOrObject(Object* o, const TypeInfo* type);
}  // namespace detail

template <class T>
T* FieldIO<Ref<T>>::ResolveAs(Object* o) {
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<T*>(detail::ComponentOrObject(o, &T::StaticType()));
    } else {
        if (auto* t = dynamic_cast<T*>(o)) return t;
        if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
        return nullptr;
    }
}

template <class T>
const TypeInfo& RegisterType(const char* rawName) {
    auto info = std::make_unique<TypeInfo>();
    info->name = detail::StripNamespace(rawName);
    info->base = &T::Super::StaticType();
    info->executionOrder = info->base->executionOrder;
    if constexpr (std::is_base_of_v<Component, T>)
        info->kind = TypeKind::Component;
    else if constexpr (std::is_base_of_v<Asset, T>)
        info->kind = TypeKind::Asset;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
    }
    TypeInfo& ref = TypeRegistry::Add(std::move(info));
    TypeBuilder<T> builder(ref);
    T::Reflect(builder);
    return ref;
}

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// In the type's .cpp, at namespace scope: ENGINE_REGISTER(MyComponent)
#define ENGINE_REGISTER(T)                                                              \
    const ::engine::TypeInfo& T::StaticType() {                                         \
        static const ::engine::TypeInfo& info = ::engine::RegisterType<T>(#T);          \
        return info;                                                                    \
    }                                                                                   \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engine_registered_, __COUNTER__) = \
        (T::StaticType(), true);
