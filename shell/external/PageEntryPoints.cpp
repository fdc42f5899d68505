#include "shell/external/PageEntryPoints.h"

#include <map>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/LogText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/HostPage.h"

namespace shell {
namespace {

// Objects exposing each name: two live objects of one name share its receiver, which finds the
// object by name at each call, so the receiver goes only with the last of them.
std::map<std::string, int>& ExposedCounts() {
    static std::map<std::string, int> counts;
    return counts;
}

bool TakesNothingOrText(const engine::OperationInfo& op) {
    return op.argKind == engine::ArgKind::None || op.argKind == engine::ArgKind::String;
}

}  // namespace

std::vector<std::string> PageEntryPoints::Expose(const engine::SceneObject& object) {
    std::set<std::string> operations;
    for (const auto& component : object.Components())
        for (const engine::ClassInfo* info = &component->GetClass(); info; info = info->parent)
            for (const engine::OperationInfo& op : info->operations)
                if (TakesNothingOrText(op)) operations.insert(op.name);
    std::vector<std::string> names;
    for (const std::string& operation : operations) {
        std::string name = object.Name() + "." + operation;
        engine::HostPage::RegisterReceiver(name, [name](const std::string& argument) { Deliver(name, argument); });
        ++ExposedCounts()[name];
        names.push_back(std::move(name));
    }
    return names;
}

void PageEntryPoints::Withdraw(const std::vector<std::string>& names) {
    auto& counts = ExposedCounts();
    for (const std::string& name : names) {
        auto it = counts.find(name);
        if (it != counts.end() && --it->second > 0) continue;
        if (it != counts.end()) counts.erase(it);
        engine::HostPage::UnregisterReceiver(name);
    }
}

bool PageEntryPoints::Deliver(const std::string& callName, const std::string& argument) {
    std::string error;
    const std::optional<PageCall> call = PageCallReader::Read(callName, argument, error);
    if (!call) {
        engine::Log::Warning("PageEntryPoints: call dropped: " + error);
        return false;
    }
    engine::World* world = engine::World::CurrentOrNull();
    engine::SceneObject* object = world ? world->Find(call->objectName) : nullptr;
    if (!object) {
        engine::Log::Warning("PageEntryPoints: no object '" + engine::LogText::Quote(call->objectName) + "'");
        return false;
    }
    // Handles: an entry point may add or destroy components while the call goes round.
    std::vector<engine::Handle<engine::Component>> receivers;
    for (const auto& component : object->Components()) receivers.push_back(component->GetHandle());
    bool delivered = false;
    for (const auto& handle : receivers) {
        engine::Component* component = handle.Get();
        if (!component || component->IsPendingDestroy()) continue;
        const engine::OperationInfo* op = component->GetClass().FindOperation(call->operation);
        if (!op || !TakesNothingOrText(*op)) continue;
        op->invoke(component, op->argKind == engine::ArgKind::String ? engine::CallArgument(call->argument)
                                                                      : engine::CallArgument());
        delivered = true;
    }
    if (!delivered)
        engine::Log::Warning("PageEntryPoints: '" + engine::LogText::Quote(call->objectName) + "' has no entry point '" +
                             engine::LogText::Quote(call->operation) + "'");
    return delivered;
}

}  // namespace shell
