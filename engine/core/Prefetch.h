#pragma once
// A hint that an object's bytes are about to be read, for loops over objects another core wrote
// or nothing touched for a while. Changes nothing else.
namespace engine {

template <class T>
inline void PrefetchObject(const T* object) {
    if (!object) return;
    const char* bytes = reinterpret_cast<const char*>(object);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + sizeof(T) - 1);  // it may straddle two cache lines
}

}  // namespace engine
