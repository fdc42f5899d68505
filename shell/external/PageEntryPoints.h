#pragma once
// Makes a scene object's bindable operations callable by the hosting web page, by object name and
// operation name ("ExternalCmdsService.SetDomain"), with no argument or one text. Each call is
// read by PageCallReader and delivered to the object found by name at the time of the call, so a
// destroyed object is never reached. Main thread only.
#include <string>
#include <vector>

#include "shell/external/PageCallReader.h"

namespace engine {
class SceneObject;
}

namespace shell {

class PageEntryPoints {
public:
    // Registers "<object name>.<operation>" with engine::HostPage for every operation of the
    // object's components that takes no argument or a text; returns the names registered.
    static std::vector<std::string> Expose(const engine::SceneObject& object);
    static void Withdraw(const std::vector<std::string>& names);
    // Reads and delivers one call; false, with a warning, when it is malformed or nothing in the
    // current world answers to it.
    static bool Deliver(const std::string& callName, const std::string& argument);
};

}  // namespace shell
