/*
 * Keeps the process-wide table of types and resolves the names that files use for them. Add fills
 * one shared Registry, which owns the infos and indexes them by qualified and by short name; Find,
 * FileName and NameClashes read those indexes. Field and method queries bypass the table and walk
 * the base chain.
 */
#include "engine/core/TypeInfo.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> owned;
    std::map<std::string, TypeInfo*, std::less<>> byQualifiedName;
    // A list with more than one entry marks a shared short name; Add puts a type here only if its
    // qualified name was new.
    std::map<std::string, std::vector<TypeInfo*>, std::less<>> byShortName;
    std::vector<std::string> duplicates;  // qualified names registered more than once
};
Registry& Reg() {
    // Built on first use, so Add works even when called from another file's static initialiser.
    static Registry r;
    return r;
}

// Three types give "A, B and C", two give "A and B".
std::string JoinQualified(const std::vector<TypeInfo*>& types) {
    std::string out;
    for (size_t i = 0; i < types.size(); ++i) {
        if (i > 0) out += i + 1 == types.size() ? " and " : ", ";
        out += types[i]->qualifiedName;
    }
    return out;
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
    // Tried first, so a type without a namespace still resolves when others share its short name.
    if (auto it = r.byQualifiedName.find(name); it != r.byQualifiedName.end()) return it->second;
    auto it = r.byShortName.find(name);
    if (it == r.byShortName.end()) return nullptr;
    if (it->second.size() == 1) return it->second.front();
    Log::Error("Type name '{}' is ambiguous: {} share it; write the full name", name,
               JoinQualified(it->second));
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& t : Reg().owned) out.push_back(t.get());
    return out;
}

const std::string& TypeRegistry::FileName(const TypeInfo& type) {
    auto& r = Reg();
    auto it = r.byShortName.find(type.name);
    // With A::Car and B::Car registered this gives "A::Car", which Find can resolve.
    if (it != r.byShortName.end() && it->second.size() > 1) return type.qualifiedName;
    return type.name;
}

std::vector<std::string> TypeRegistry::NameClashes() {
    auto& r = Reg();
    std::vector<std::string> out;
    for (const auto& [shortName, types] : r.byShortName)
        if (types.size() > 1)
            out.push_back("types " + JoinQualified(types) + " share the name '" + shortName +
                          "'; files must name them in full");
    // A name registered three times is listed twice here.
    for (const auto& q : r.duplicates)
        out.push_back("type " + q + " is registered twice; the first registration is used");
    return out;
}

int TypeRegistry::CheckNames() {
    const auto clashes = NameClashes();
    for (const auto& c : clashes) Log::Error("Type registry: {}", c);
    return static_cast<int>(clashes.size());
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    auto& r = Reg();
    // Taken before the move below empties info.
    TypeInfo* raw = info.get();
    if (raw->qualifiedName.empty()) raw->qualifiedName = raw->name;
    // Owned even when a duplicate, so the returned reference stays valid; All lists it too.
    r.owned.push_back(std::move(info));
    auto [it, inserted] = r.byQualifiedName.emplace(raw->qualifiedName, raw);
    if (!inserted) {
        // Kept out of the lookups (the first one answers) and reported by CheckNames.
        r.duplicates.push_back(raw->qualifiedName);
        return *raw;
    }
    r.byShortName[raw->name].push_back(raw);
    return *raw;
}

}  // namespace engine
