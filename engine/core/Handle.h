#pragma once
// A small value that names an object and reads as null once the object is destroyed.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            const Object* base = object;
            _index = base->HandleIndex();
            _generation = base->HandleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    // Null when the object is gone. The cast is safe: a handle is only ever made from a T.
    T* Get() const {
        Object* o = Object::Resolve(_index, _generation);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    // Equal when both name the same live object; two dead handles are both null, hence equal.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* object) const { return Get() == object; }

    // Raw identity, kept even after the object died (for maps keyed by handle).
    std::uint32_t Index() const { return _index; }
    std::uint32_t Generation() const { return _generation; }
    bool IsSameSlot(const Handle& other) const {
        return _index == other._index && _generation == other._generation;
    }

private:
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

// Checked downcast: null when the object is not a U.
template <class U, class T>
Handle<U> HandleCast(const Handle<T>& h) {
    return Handle<U>(dynamic_cast<U*>(h.Get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    std::size_t operator()(const engine::Handle<T>& h) const noexcept {
        return (static_cast<std::size_t>(h.Index()) << 32) ^ h.Generation();
    }
};
