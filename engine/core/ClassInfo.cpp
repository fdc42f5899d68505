/*
 * Searches and collects by walking the parent links between class tables. The pointers handed out
 * refer to entries inside those tables, so a table must not gain entries while they are held.
 */
#include "engine/core/ClassInfo.h"

namespace engine {

std::vector<const FieldInfo*> ClassInfo::AllFields() const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c; c = c->parent) chain.push_back(c);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
    return out;
}

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
    // The walk starts at the most derived class, so its field hides an ancestor's of the same
    // name.
    for (const ClassInfo* c = this; c; c = c->parent)
        for (const FieldInfo& f : c->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view operationName) const {
    for (const ClassInfo* c = this; c; c = c->parent)
        for (const OperationInfo& op : c->operations)
            if (op.name == operationName) return &op;
    return nullptr;
}

}  // namespace engine
