#include "engine/platform/internal/SystemFacts.h"

namespace engine {

// A page has no interfaces of its own; its online state stands in.
std::set<std::string> SystemFacts::UpInterfaces() { return {}; }

}  // namespace engine
