#pragma once
#include <typeindex>
#include <vector>

namespace engine {

// How a binding makes its one instance.
enum class DiSource {
    Unset,                    // nothing chosen yet (an interface without To, a component without From...)
    New,                      // new Concrete, owned by the container
    Instance,                 // an existing object, not owned
    TemplateCopy,             // the bound component of a live copy of a template
    NewComponentOnNewObject,  // the component added to a new object named after the class
};

// A read-only view of one binding, for diagnostics and tests.
struct DiBindingInfo {
    std::type_index concrete = typeid(void);
    std::vector<std::type_index> contracts;  // resolvable types, in the order they were bound
    bool initializable = false;              // takes part in the initialise pass
    DiSource source = DiSource::Unset;
    bool nonLazy = false;  // made by CompleteInstallation rather than on first resolve
    bool created = false;
};

}  // namespace engine
