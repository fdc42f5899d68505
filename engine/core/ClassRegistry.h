#pragma once
// Reflected classes by name, for the scene loader. Each library registers its classes once at
// start (for example engine::RegisterEngineClasses()); a scene naming an unregistered class logs
// an error for that component.
#include <string_view>
#include <vector>

#include "engine/core/ClassInfo.h"

namespace engine {

class ClassRegistry {
public:
    template <class T>
    static void Add() {
        Add(T::StaticClass());
    }
    static void Add(const ClassInfo& info);
    static const ClassInfo* Find(std::string_view name);
    static std::vector<const ClassInfo*> All();
};

}  // namespace engine
