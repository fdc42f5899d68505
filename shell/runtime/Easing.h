/*
 * Declares stateless static easing functions. The macro stamps out one nested struct per curve
 * family, so a call reads Easing::Cubic::InOut(k), while Linear has a single form. The macro is
 * undefined after the last family to keep it from includers.
 */
#pragma once
// Robert Penner's easing curves over a normalised argument: 0 gives 0 and 1 gives 1.
namespace shell {

class Easing {
public:
    static float Linear(float k);

#define SHELL_EASING_FAMILY(Family)       \
    struct Family {                      \
        static float In(float k);        \
        static float Out(float k);       \
        static float InOut(float k);     \
    };
    SHELL_EASING_FAMILY(Quadratic)
    SHELL_EASING_FAMILY(Cubic)
    SHELL_EASING_FAMILY(Quartic)
    SHELL_EASING_FAMILY(Quintic)
    SHELL_EASING_FAMILY(Sinusoidal)
    SHELL_EASING_FAMILY(Exponential)
    SHELL_EASING_FAMILY(Circular)
    SHELL_EASING_FAMILY(Elastic)
    SHELL_EASING_FAMILY(Back)
    SHELL_EASING_FAMILY(Bounce)
#undef SHELL_EASING_FAMILY
};

}  // namespace shell
