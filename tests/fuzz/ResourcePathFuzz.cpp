// Resource paths as designer data and configuration name them: a path finds a file inside the
// resource folder or nothing, never one outside it ("../", absolute paths, odd bytes).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzInput.h"
#include "engine/resources/Resources.h"

namespace {

bool Inside(const std::filesystem::path& file) {
    const std::filesystem::path rel = file.lexically_normal().lexically_relative(engine::Resources::Root().lexically_normal());
    if (rel.empty() || rel.is_absolute()) return false;
    for (const auto& part : rel)
        if (part == "..") return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view path = fuzz::Text(data, size);
    if (auto file = engine::Resources::Find(path); file && !Inside(*file)) std::abort();
    for (const std::string& found : engine::Resources::ListAll(path, {}))
        if (!Inside(engine::Resources::Root() / found)) std::abort();
    return 0;
}
