#pragma once
#include <string>
#include <typeindex>

namespace engine::detail {

// Readable C++ name of a type ("shell::AppConfigProvider"), for messages.
std::string TypeName(std::type_index type);

}  // namespace engine::detail
