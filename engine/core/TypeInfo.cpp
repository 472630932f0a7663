/*
 * Holds the registered types in an owning list with a name index beside it, and answers inherited
 * lookups by following base pointers.
 */
#include "engine/core/TypeInfo.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> owned;
    std::map<std::string, TypeInfo*, std::less<>> byName;
};
// Built on first use, so registration works even during another source file's static
// initialisation.
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base) base->ForEachField(fn);
    for (const auto& f : fields) fn(f);
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    // Starts at the most derived type, so its method hides a base method of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& t : Reg().owned) out.push_back(t.get());
    return out;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    auto& r = Reg();
    TypeInfo* raw = info.get();
    r.owned.push_back(std::move(info));
    // emplace keeps the existing entry. The duplicate stays in `owned`, so the returned reference
    // remains valid and All() lists it too.
    auto [it, inserted] = r.byName.emplace(raw->name, raw);
    if (!inserted)
        Log::Error("Type name '{}' is registered twice; files will use the first", raw->name);
    return *raw;
}

}  // namespace engine
