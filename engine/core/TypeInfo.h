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
    std::string name;           // short name, as files write it: "CarController"
    std::string qualifiedName;  // with its namespaces: "Vexa::CarController"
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

// Types are registered under their qualified names. Files name a type by its short name, which
// resolves while it is unique, or by its qualified name, which always does. A short name two
// registered types share is an error: CheckNames (run at start-up) reports each such clash
// naming both types, and looking the short name up fails with an error.
class TypeRegistry {
public:
    // A qualified name, or a short name that only one registered type has; nullptr (and an
    // error naming the candidates) for a shared short name; nullptr for an unknown name.
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    // The name a file should write for the type: its short name while that is unique.
    static const std::string& FileName(const TypeInfo& type);
    // One message per short name shared by several types (or qualified name registered
    // twice), each naming the types.
    static std::vector<std::string> NameClashes();
    // Logs every clash as an error; returns how many there are.
    static int CheckNames();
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
