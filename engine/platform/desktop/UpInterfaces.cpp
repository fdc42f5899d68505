/*
 * Names the interfaces able to carry traffic now; SystemFacts counts only routes through these.
 */
#include <ifaddrs.h>
#include <net/if.h>

#include "engine/platform/internal/SystemFacts.h"

namespace engine {

std::set<std::string> SystemFacts::UpInterfaces() {
    std::set<std::string> names;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return names;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && entry->ifa_name) {
            // getifaddrs lists an interface once per address; the set keeps one of each name.
            names.insert(entry->ifa_name);
        }
    }
    freeifaddrs(list);
    return names;
}

}  // namespace engine
