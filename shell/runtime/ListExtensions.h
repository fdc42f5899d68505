#pragma once
// Collection helpers. A "missing" collection is a null pointer.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace shell {

class ListExtensions {
public:
    // An index in [minInclusive, maxExclusive).
    using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;

    template <class Collection>
    static bool IsNullOrEmpty(const Collection* collection) {
        return collection == nullptr || std::empty(*collection);
    }
    template <class Collection>
    static bool IsNullOrEmpty(const Collection& collection) {
        return std::empty(collection);
    }

    // A uniformly random element (index drawn from 0 to the count, exclusive); the element type's
    // default value for a missing or empty list, without drawing. The source is the class-wide one
    // unless a test hands in its own.
    template <class List>
    static auto GetRandomItem(const List* list, const RandomRange& random = {}) -> typename List::value_type {
        using T = typename List::value_type;
        if (IsNullOrEmpty(list)) return T{};
        const int count = static_cast<int>(std::size(*list));
        const int index = random ? random(0, count) : DefaultRandom(0, count);
        assert(index >= 0 && index < count && "random source out of range");
        if (index < 0 || index >= count) return T{};
        return *std::next(std::begin(*list), index);
    }
    template <class List>
    static auto GetRandomItem(const List& list, const RandomRange& random = {}) -> typename List::value_type {
        return GetRandomItem(&list, random);
    }

    // Adds `self` at the end of `collection` and returns it.
    template <class T, class Collection>
    static T AddTo(T self, Collection& collection) {
        collection.insert(std::end(collection), self);
        return self;
    }

    // True when `self` equals one of the elements; false for a missing list.
    template <class T>
    static bool IsOneOf(const T& self, std::initializer_list<T> elements) {
        return std::find(elements.begin(), elements.end(), self) != elements.end();
    }
    template <class T, class List>
    static bool IsOneOf(const T& self, const List& elements) {
        return std::find(std::begin(elements), std::end(elements), self) != std::end(elements);
    }
    template <class T, class List>
    static bool IsOneOf(const T& self, const List* elements) {
        return elements != nullptr && IsOneOf(self, *elements);
    }

    // The class-wide source: one generator per thread, seeded from the system.
    static int DefaultRandom(int minInclusive, int maxExclusive);
};

}  // namespace shell
