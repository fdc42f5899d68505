// Localisation tables, and language codes from a hosting page; the reader takes a file, so each
// input is written to one first.
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

#include "FuzzInput.h"
#include "engine/localization/Localization.h"

namespace {

// An empty tables folder, so that only the input is read, and the input's file beside it; both
// go when the process ends, so replays leave nothing behind.
struct Scratch {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pavlette_fuzz_tables_" + std::to_string(::getpid()));
    std::filesystem::path file = folder.parent_path() / (folder.filename().string() + ".json");
    Scratch() { std::filesystem::create_directories(folder); }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::remove(file, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static const Scratch scratch;
    const std::filesystem::path& folder = scratch.folder;
    const std::filesystem::path& file = scratch.file;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Localization::SetTablesDir(folder);
    (void)engine::Localization::LoadTable(file);
    (void)engine::Localization::GetTermTranslation("Menu/Play");
    // The same bytes as a language code, as a portal page sends one (SetCurrentLanguage).
    engine::Localization::SetLanguage(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)engine::Localization::GetTermTranslation("Menu/Play");
    engine::Localization::SetLanguage("en");
    return 0;
}
