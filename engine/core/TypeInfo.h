#pragma once
// Runtime type information for components and data assets: a name, a base, a factory, the
// designer fields (read from and written to scene files, and copied on spawn) and the methods
// designer-bound events can call by name. Declared once per type with ENGINE_TYPE in the
// class body and ENGINE_REGISTER in its .cpp (which includes engine/core/Reflect.h).
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class LoadContext;
class SaveContext;
struct BoundArgument;
template <class T>
class TypeBuilder;

enum class TypeKind { Abstract, Component, Asset };

struct FieldInfo {
    std::string name;
    std::function<void(Object& self, const nlohmann::json& value, LoadContext& ctx)> read;
    std::function<void(const Object& self, nlohmann::json& out, SaveContext& ctx)> write;
};

// What a designer-bound call passes to its method.
enum class ArgKind { None, Float, Int, Bool, String, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Object& self, const BoundArgument& arg)> invoke;
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    TypeKind kind = TypeKind::Abstract;
    std::function<std::unique_ptr<Object>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;                    // own fields only; see ForEachField
    std::vector<MethodInfo> methods;
    int executionOrder = 0;

    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    // Base fields first, then this type's.
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    // Used by ENGINE_REGISTER; the registry owns the info for the life of the process.
    static TypeInfo& Add(std::unique_ptr<TypeInfo> info);
};

}  // namespace engine

#define ENGINE_TYPE(T, BaseT)                            \
public:                                                  \
    using Super = BaseT;                                 \
    static const ::engine::TypeInfo& StaticType();       \
    const ::engine::TypeInfo& GetType() const override { \
        return StaticType();                             \
    }                                                    \
    static void Reflect(::engine::TypeBuilder<T>& t);
