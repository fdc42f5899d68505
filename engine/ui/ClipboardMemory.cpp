// The clipboard's own memory, which tests use in place of the system's and the web build reads
// back; the same for every backend.
#include <optional>
#include <string>

#include "engine/ui/Clipboard.h"

namespace engine {

std::optional<std::string>& Clipboard::Memory() {
    static std::optional<std::string> text;
    return text;
}

bool& Clipboard::UsingMemory() {
    static bool used = false;
    return used;
}

void Clipboard::UseMemoryForTests(bool useMemory) {
    UsingMemory() = useMemory;
    Memory().reset();
}

}  // namespace engine
