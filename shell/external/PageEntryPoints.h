#pragma once
// Makes a scene object's bindable operations callable by the hosting web page, by object name and
// operation name (ExternalCmdsService, SetDomain), with no argument or one text. Each call is
// checked by PageCallReader and delivered to the object found by name at the time of the call,
// so a destroyed object is never reached. An operation that takes a text gets an empty one when
// the page gave none; one that takes nothing ignores a text. Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PageCall.h"

namespace engine {
class SceneObject;
}

namespace shell {

class PageEntryPoints {
public:
    using EntryPoint = std::pair<std::string, std::string>;  // object name, operation

    // Registers with engine::HostPage every operation of the object's components that takes no
    // argument or a text; returns what it registered.
    static std::vector<EntryPoint> Expose(const engine::SceneObject& object);
    static void Withdraw(const std::vector<EntryPoint>& entryPoints);
    // Checks and delivers one call; false, with a warning, when it is malformed or nothing in the
    // current world answers to it.
    static bool Deliver(const engine::PageCall& call);
};

}  // namespace shell
