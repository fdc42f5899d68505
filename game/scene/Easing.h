/*
 * Declares a linear curve and ten curve families, each a nested struct with the same In, Out and
 * InOut signatures, all static.
 */
#pragma once
// Robert Penner's easing curves over a normalised argument: 0 gives 0 and 1 gives 1.
namespace game {

class Easing {
public:
    static float Linear(float k);

// Stamps out one family per use, and is undefined after the last so that the name does not reach
// including files.
#define GAME_EASING_FAMILY(Family)       \
    struct Family {                      \
        static float In(float k);        \
        static float Out(float k);       \
        static float InOut(float k);     \
    };
    GAME_EASING_FAMILY(Quadratic)
    GAME_EASING_FAMILY(Cubic)
    GAME_EASING_FAMILY(Quartic)
    GAME_EASING_FAMILY(Quintic)
    GAME_EASING_FAMILY(Sinusoidal)
    GAME_EASING_FAMILY(Exponential)
    GAME_EASING_FAMILY(Circular)
    GAME_EASING_FAMILY(Elastic)
    GAME_EASING_FAMILY(Back)
    GAME_EASING_FAMILY(Bounce)
#undef GAME_EASING_FAMILY
};

}  // namespace game
