#pragma once
// Field reflection: how designer fields of each kind are read from and written to JSON, and
// the builders that Reflect functions use. The JSON library itself stays behind Reflect.cpp:
// the templates here only pass references to an incomplete json on to the helpers in
// engine::detail, so a component's .cpp that registers fields does not compile the JSON
// library. A .cpp that works with json values itself includes <nlohmann/json.hpp>.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <concepts>
#include <limits>
#include <memory>
#include <span>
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

struct Color;
using json = nlohmann::json;

// Maps the local ids of one file to the objects made from it.
class LoadContext {
public:
    std::string source;  // file or template name, for messages
    // Holds plain pointers and owns nothing; the objects must stay alive while fields are being
    // read.
    std::unordered_map<long long, Object*> locals;

    // null -> nullptr; a number -> local id; {"instance": N} -> a live object by instance id;
    // {"asset": "Name"} -> the data asset of that name (loaded on first use).
    Object* Resolve(const json& ref);
    Object* LoadAsset(std::string_view name, const TypeInfo& type);
    void Warn(std::string_view field, std::string_view problem);
    // Must be set by whoever loops over the fields before each read, since the readers here pass
    // an empty name to Warn. Reading a nested record does not change it, so a problem inside one
    // is reported under the name of the outer field.
    std::string currentField;
};

class SaveContext {
public:
    std::unordered_map<const Object*, long long> locals;
    json RefTo(const Object* o) const;                // needs <nlohmann/json.hpp> at the call
    void WriteRef(const Object* o, json& out) const;  // the same, into out
};

// Declared early because the concept below has to name it.
template <class S>
class RecordBuilder;

// Object types are kept out because they reflect through TypeBuilder and are stored as references,
// not as nested values.
template <class S>
concept ReflectedRecord = !std::is_base_of_v<Object, S> && requires(RecordBuilder<S> & b) {
    S::Reflect(b);
};

// How values of type T are read and written:
//   static void Read(T&, const json&, LoadContext&);
// and either
//   static void Write(const T&, json& out, SaveContext&);   (works where json is incomplete)
// or
//   static json Write(const T&, SaveContext&);              (only in a .cpp that includes
//                                                             <nlohmann/json.hpp>)
// The kinds below provide both, so `json j = FieldIO<Vec3>::Write(v, ctx)` still works in a
// .cpp that includes the JSON library.
template <class T>
struct FieldIO;

// The json operations the templates need, out of line in Reflect.cpp.
namespace detail {
bool ReadFloats(const json& j, float* out, int minCount, int maxCount);
// Each warns and answers false when `j` is not a number or does not fit in [min, max] (the
// field's own type), so a designer's 1e30 in an int field never wraps or overflows.
bool ReadInteger(const json& j, long long& out, LoadContext& c, long long min, long long max);
bool ReadUnsigned(const json& j, unsigned long long& out, LoadContext& c, unsigned long long max);
bool ReadReal(const json& j, double& out, LoadContext& c, double max);
void WriteInteger(json& out, long long v);
void WriteUnsigned(json& out, unsigned long long v);
void WriteReal(json& out, double v);
void WriteString(json& out, std::string_view v);
void WriteNull(json& out);
// An integer, or one of the names; warns and returns false otherwise.
bool ReadEnum(const json& j, std::span<const char* const> names, long long& out, LoadContext& c);
void WriteEnum(json& out, std::span<const char* const> names, long long v);
bool IsNull(const json& j);
bool IsObject(const json& j);
const std::string* AsString(const json& j);  // nullptr unless j is a string
std::string Dump(const json& j);
// The element count of an array; false (and a warning) when j is not an array.
bool ArraySize(const json& j, size_t& n, LoadContext& c);
const json& Element(const json& j, size_t i);
void SetArray(json& out);
json& Append(json& array);  // a new null element at the end, to write into
void SetObject(json& out);
json& Member(json& object, const std::string& name);  // created as null when missing
const json* FindMember(const json& object, const std::string& name);

template <class T>
concept WritesInto = requires(const T& v, json& out, SaveContext& c) {
    FieldIO<T>::Write(v, out, c);
};

template <class T>
void WriteValue(const T& v, json& out, SaveContext& c) {
    if constexpr (WritesInto<T>)
        FieldIO<T>::Write(v, out, c);
    else
        out = FieldIO<T>::Write(v, c);  // a by-value writer: its .cpp includes the JSON library
}
}  // namespace detail

// For the kinds whose writer fills an out-parameter: the by-value form, usable where the JSON
// library is included.
#define ENGINE_FIELD_IO_BY_VALUE(T)                        \
    template <class J = ::engine::json>                    \
    static J Write(const T& v, ::engine::SaveContext& c) { \
        J out;                                             \
        Write(v, out, c);                                  \
        return out;                                        \
    }

// A kind read and written by functions defined in a .cpp.
#define ENGINE_FIELD_IO_OUT_OF_LINE(T)                                            \
    static void Read(T& v, const ::engine::json& j, ::engine::LoadContext& c);    \
    static void Write(const T& v, ::engine::json& out, ::engine::SaveContext& c); \
    ENGINE_FIELD_IO_BY_VALUE(T)

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct FieldIO<T> {
    static void Read(T& v, const json& j, LoadContext& c) {
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_floating_point_v<T>) {
            double d;
            if (detail::ReadReal(j, d, c, static_cast<double>(Limits::max())))
                v = static_cast<T>(d);
        } else if constexpr (std::is_signed_v<T>) {
            long long i;
            if (detail::ReadInteger(j, i, c, Limits::min(), Limits::max())) v = static_cast<T>(i);
        } else {
            unsigned long long u;
            if (detail::ReadUnsigned(j, u, c, Limits::max())) v = static_cast<T>(u);
        }
    }
    static void Write(const T& v, json& out, SaveContext&) {
        if constexpr (std::is_floating_point_v<T>)
            detail::WriteReal(out, v);
        else if constexpr (std::is_signed_v<T>)
            detail::WriteInteger(out, v);
        else
            detail::WriteUnsigned(out, v);
    }
    ENGINE_FIELD_IO_BY_VALUE(T)
};
template <>
struct FieldIO<bool> {
    ENGINE_FIELD_IO_OUT_OF_LINE(bool)
};
template <>
struct FieldIO<std::string> {
    ENGINE_FIELD_IO_OUT_OF_LINE(std::string)
};

// Enums read and write by the names their header declares with ENGINE_ENUM_NAMES (numbers are
// read too). An enum field without names does not compile, so no file can write an enum by
// number while another writes it by name.
template <class E>
requires std::is_enum_v<E>
struct FieldIO<E> {
    static_assert(EnumNames<E>::defined,
                  "an enum used as a designer field needs ENGINE_ENUM_NAMES right after the "
                  "enum, in its own header");
    static std::span<const char* const> Names() { return EnumNames<E>::names; }
    static void Read(E& v, const json& j, LoadContext& c) {
        long long i;
        if (detail::ReadEnum(j, Names(), i, c)) v = static_cast<E>(i);
    }
    static void Write(const E& v, json& out, SaveContext&) {
        detail::WriteEnum(out, Names(), static_cast<long long>(v));
    }
    ENGINE_FIELD_IO_BY_VALUE(E)
};

template <>
struct FieldIO<Vec2> {
    ENGINE_FIELD_IO_OUT_OF_LINE(Vec2)
};
template <>
struct FieldIO<Vec3> {
    ENGINE_FIELD_IO_OUT_OF_LINE(Vec3)
};
template <>
struct FieldIO<Vec4> {
    ENGINE_FIELD_IO_OUT_OF_LINE(Vec4)
};
// Colours: [r, g, b], [r, g, b, a] or "#RRGGBB[AA]".
template <>
struct FieldIO<Color> {
    ENGINE_FIELD_IO_OUT_OF_LINE(Color)
};
// Rotations: Euler degrees [x, y, z] or a quaternion [x, y, z, w].
template <>
struct FieldIO<Quat> {
    ENGINE_FIELD_IO_OUT_OF_LINE(Quat)
};
// Layer masks: a number or a list of layer names.
template <>
struct FieldIO<LayerMask> {
    ENGINE_FIELD_IO_OUT_OF_LINE(LayerMask)
};
// Curves: {"keys": [[time, value, inTangent, outTangent], ...], "pre": "Clamp", "post": "Loop"}
// or just the list of keys; a key may also be an object with those names plus weights.
template <>
struct FieldIO<AnimationCurve> {
    ENGINE_FIELD_IO_OUT_OF_LINE(AnimationCurve)
};
template <>
struct FieldIO<BoundEvent> {
    ENGINE_FIELD_IO_OUT_OF_LINE(BoundEvent)
};

// References: assets by name; scene objects and components by local id.
template <class T>
struct FieldIO<Ref<T>> {
    static void Read(Ref<T>& v, const json& j, LoadContext& c) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (detail::IsNull(j)) {
                v = nullptr;
            } else if (const std::string* name = detail::AsString(j)) {
                Object* o = c.LoadAsset(*name, T::StaticType());
                v = static_cast<T*>(o);
            } else {
                c.Warn("", "expected an asset name");
            }
        } else {
            v = ResolveAs(c.Resolve(j));
            if (!detail::IsNull(j) && !v)
                c.Warn("", "reference " + detail::Dump(j) + " does not resolve");
        }
    }
    static void Write(const Ref<T>& v, json& out, SaveContext& c) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (v)
                detail::WriteString(out, v->name);
            else
                detail::WriteNull(out);
        } else {
            c.WriteRef(AsObject(v.Get()), out);
        }
    }
    ENGINE_FIELD_IO_BY_VALUE(Ref<T>)

private:
    // Defined further down, after detail::ComponentOrObject has been declared.
    static T* ResolveAs(Object* o);
    // T may be an interface that does not derive from Object, and dynamic_cast then crosses over
    // to the Object part of the same instance. A null pointer stays null.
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
    static void Write(T* const& v, json& out, SaveContext&) {
        if (v)
            detail::WriteString(out, v->name);
        else
            detail::WriteNull(out);
    }
    ENGINE_FIELD_IO_BY_VALUE(T*)
};

template <class T>
struct FieldIO<std::vector<T>> {
    static void Read(std::vector<T>& v, const json& j, LoadContext& c) {
        size_t n = 0;
        if (!detail::ArraySize(j, n, c)) return;
        v.clear();
        v.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            T item{};
            FieldIO<T>::Read(item, detail::Element(j, i), c);
            v.push_back(std::move(item));
        }
    }
    static void Write(const std::vector<T>& v, json& out, SaveContext& c) {
        detail::SetArray(out);
        for (const auto& e : v) detail::WriteValue(e, detail::Append(out), c);
    }
    ENGINE_FIELD_IO_BY_VALUE(std::vector<T>)
};
template <>
struct FieldIO<std::vector<bool>> {
    ENGINE_FIELD_IO_OUT_OF_LINE(std::vector<bool>)
};
template <class T, size_t N>
struct FieldIO<std::array<T, N>> {
    static void Read(std::array<T, N>& v, const json& j, LoadContext& c) {
        size_t n = 0;
        if (!detail::ArraySize(j, n, c)) return;
        for (size_t i = 0; i < N && i < n; ++i) FieldIO<T>::Read(v[i], detail::Element(j, i), c);
    }
    static void Write(const std::array<T, N>& v, json& out, SaveContext& c) {
        detail::SetArray(out);
        for (const auto& e : v) detail::WriteValue(e, detail::Append(out), c);
    }
    template <class J = json>
    static J Write(const std::array<T, N>& v, SaveContext& c) {
        J out;
        Write(v, out, c);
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
                 detail::WriteValue(s.*member, detail::Member(out, name), c);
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
        if (!detail::IsObject(j)) return c.Warn("", "expected an object");
        for (const auto& e : RecordBuilder<S>::Entries())
            if (const json* m = detail::FindMember(j, e.name)) e.read(v, *m, c);
    }
    static void Write(const S& v, json& out, SaveContext& c) {
        detail::SetObject(out);
        for (const auto& e : RecordBuilder<S>::Entries()) e.write(v, out, c);
    }
    ENGINE_FIELD_IO_BY_VALUE(S)
};

// --- Type builder used by Reflect(TypeBuilder<T>&) ---
template <class T>
class TypeBuilder {
public:
    // Writes straight into info and keeps only a reference, so the TypeInfo must outlive the
    // builder.
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](Object& o, const json& j, LoadContext& c) {
            FieldIO<M>::Read(static_cast<T&>(o).*member, j, c);
        };
        f.write = [member, name](const Object& o, json& out, SaveContext& c) {
            detail::WriteValue(static_cast<const T&>(o).*member, detail::Member(out, name), c);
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
            detail::WriteValue<Plain>((static_cast<const T&>(o).*get)(), detail::Member(out, name),
                                      c);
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
        // Appended without looking for an existing entry of the same name, so names should be
        // unique within a type.
        info_.methods.push_back({std::move(name), kind, std::move(fn)});
        return *this;
    }
    TypeInfo& info_;
};

namespace detail {
std::string StripNamespace(std::string_view name);
// "Vexa::CarController" for Vexa::CarController, read from the compiler's name of this
// function; empty when the compiler's format is not known.
template <class T>
std::string_view QualifiedTypeName() {
#if defined(__GNUC__) || defined(__clang__)
    const std::string_view f = __PRETTY_FUNCTION__;
    const size_t start = f.find("T = ");
    if (start == std::string_view::npos) return {};
    const size_t end = f.find_first_of(";]", start + 4);
    if (end == std::string_view::npos) return {};
    return f.substr(start + 4, end - start - 4);
#else
    return {};
#endif
}
// A reference to a game object, read into a component field, means its first component of
// that type.
Object* ComponentOrObject(Object* o, const TypeInfo* type);
}  // namespace detail

template <class T>
T* FieldIO<Ref<T>>::ResolveAs(Object* o) {
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        // ComponentOrObject returns either null or an object whose type passed IsA, and that is
        // what makes this static cast valid.
        return static_cast<T*>(detail::ComponentOrObject(o, &T::StaticType()));
    } else {
        // The object itself is tried before its components, so a GameObject that implements the
        // interface would be chosen over a component that does.
        if (auto* t = dynamic_cast<T*>(o)) return t;
        if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
        return nullptr;
    }
}

template <class T>
const TypeInfo& RegisterType(const char* rawName) {
    auto info = std::make_unique<TypeInfo>();
    const std::string_view qualified = detail::QualifiedTypeName<T>();
    info->qualifiedName = qualified.empty() ? std::string(rawName) : std::string(qualified);
    info->name = detail::StripNamespace(info->qualifiedName);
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

// Two levels are needed because ## does not expand its operands; going through ENGINE_CONCAT turns
// __COUNTER__ into a number first. Each ENGINE_REGISTER in a file thus gets its own variable,
// whose initializer registers the type at startup even if nothing else mentions it.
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
