/*
 * Turns the operations of a scene object's components into receivers on the host page and routes
 * each incoming call back to live components. Expose and Withdraw work as a pair around a shared
 * count for each object name and operation, so the list Expose returns is what Withdraw needs
 * later. Deliver does not look at the counts: it checks the call, finds the object by name and
 * asks its components for the operation.
 */
#include "shell/external/PageEntryPoints.h"

#include <map>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/LogText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/HostPage.h"
#include "shell/external/PageCallReader.h"

namespace shell {
namespace {

// Objects exposing each name: two live objects of one name share its receiver, which finds the
// object by name at each call, so the receiver goes only with the last of them.
std::map<PageEntryPoints::EntryPoint, int>& ExposedCounts() {
    static std::map<PageEntryPoints::EntryPoint, int> counts;
    return counts;
}

// Applied on exposure and again on delivery, since another component of the object may have an
// operation of the same name with a different kind of argument.
bool TakesNothingOrText(const engine::OperationInfo& op) {
    return op.argKind == engine::ArgKind::None || op.argKind == engine::ArgKind::String;
}

}  // namespace

std::vector<PageEntryPoints::EntryPoint> PageEntryPoints::Expose(const engine::SceneObject& object) {
    // A set, because several components, or a class and its parent, may offer the same name, and
    // one object must add only one to the count of that name.
    std::set<std::string> operations;
    for (const auto& component : object.Components())
        for (const engine::ClassInfo* info = &component->GetClass(); info; info = info->parent)
            for (const engine::OperationInfo& op : info->operations)
                if (TakesNothingOrText(op)) operations.insert(op.name);
    std::vector<EntryPoint> entryPoints;
    for (const std::string& operation : operations) {
        EntryPoint entryPoint{object.Name(), operation};
        engine::HostPage::RegisterReceiver(entryPoint.first, entryPoint.second,
                                           [](const engine::PageCall& call) { Deliver(call); });
        ++ExposedCounts()[entryPoint];
        entryPoints.push_back(std::move(entryPoint));
    }
    return entryPoints;
}

void PageEntryPoints::Withdraw(const std::vector<EntryPoint>& entryPoints) {
    auto& counts = ExposedCounts();
    for (const EntryPoint& entryPoint : entryPoints) {
        auto it = counts.find(entryPoint);
        // With two objects of one name the count is 2: the first withdrawal leaves 1 and keeps the
        // receiver, the second reaches 0 and removes it. An entry that was never counted is still
        // unregistered.
        if (it != counts.end() && --it->second > 0) continue;
        if (it != counts.end()) counts.erase(it);
        engine::HostPage::UnregisterReceiver(entryPoint.first, entryPoint.second);
    }
}

bool PageEntryPoints::Deliver(const engine::PageCall& call) {
    std::string error;
    if (!PageCallReader::Check(call, error)) {
        engine::Log::Warning("PageEntryPoints: call dropped: " + error);
        return false;
    }
    engine::World* world = engine::World::CurrentOrNull();
    engine::SceneObject* object = world ? world->Find(call.objectName) : nullptr;
    if (!object) {
        engine::Log::Warning("PageEntryPoints: no object '" + engine::LogText::Quote(call.objectName) + "'");
        return false;
    }
    // Handles: an entry point may add or destroy components while the call goes round.
    std::vector<engine::Handle<engine::Component>> receivers;
    for (const auto& component : object->Components()) receivers.push_back(component->GetHandle());
    bool delivered = false;
    for (const auto& handle : receivers) {
        engine::Component* component = handle.Get();
        // An operation invoked earlier in this loop may have destroyed this component or marked it
        // for destruction.
        if (!component || component->IsPendingDestroy()) continue;
        const engine::OperationInfo* op = component->GetClass().FindOperation(call.operation);
        if (!op || !TakesNothingOrText(*op)) continue;
        op->invoke(component, op->argKind == engine::ArgKind::String
                                  ? engine::CallArgument(call.argument.value_or(""))
                                  : engine::CallArgument());
        // The loop goes on after a match: each component that has the operation gets the call, and
        // one is enough for success.
        delivered = true;
    }
    if (!delivered)
        engine::Log::Warning("PageEntryPoints: '" + engine::LogText::Quote(call.objectName) +
                             "' has no entry point '" + engine::LogText::Quote(call.operation) + "'");
    return delivered;
}

}  // namespace shell
