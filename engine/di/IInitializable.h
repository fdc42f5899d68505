#pragma once

namespace engine {

// Bound objects with this contract get Initialize() once from the container's initialise pass,
// after installation and injection, in the order of their bindings. Several bindings may carry
// it, so it is not resolvable itself.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace engine
