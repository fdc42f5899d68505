#pragma once
#include <stdexcept>

namespace engine {

// A binding or creation the container cannot carry out: a type bound twice, a missing template,
// a component class without a way to make it. Thrown during installation (or at a lazy creation).
class DiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
