/*
 * Keeps one process-wide table from class name to ClassInfo, ordered by name. It stores pointers,
 * so a registered ClassInfo must stay alive.
 */
#include "engine/core/ClassRegistry.h"

#include <map>
#include <string>

namespace engine {
namespace {
std::map<std::string, const ClassInfo*, std::less<>>& Classes() {
    static std::map<std::string, const ClassInfo*, std::less<>> classes;
    return classes;
}
}  // namespace

void ClassRegistry::Add(const ClassInfo& info) {
    // Ancestors are registered too. emplace keeps the entry already under a name, so a parent
    // shared by two classes is stored once.
    for (const ClassInfo* c = &info; c; c = c->parent) Classes().emplace(c->name, c);
}

const ClassInfo* ClassRegistry::Find(std::string_view name) {
    auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::All() {
    std::vector<const ClassInfo*> out;
    for (auto& [name, info] : Classes()) out.push_back(info);
    return out;
}

}  // namespace engine
