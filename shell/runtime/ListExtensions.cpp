/*
 * Supplies the default random index source for the list helpers.
 */
#include "shell/runtime/ListExtensions.h"

#include <random>

namespace shell {

int ListExtensions::DefaultRandom(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    thread_local std::mt19937 generator{std::random_device{}()};
    // The distribution includes its upper bound, hence the - 1: (0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator);
}

}  // namespace shell
