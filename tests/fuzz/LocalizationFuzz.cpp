// Localisation tables; the reader takes a file, so each input is written to one first.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "FuzzInput.h"
#include "engine/localization/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    // An empty tables folder, so that only the input is read.
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("pavlette_fuzz_tables_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    static const std::filesystem::path file = folder.parent_path() / (folder.filename().string() + ".json");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Localization::SetTablesDir(folder);
    (void)engine::Localization::LoadTable(file);
    (void)engine::Localization::GetTermTranslation("Menu/Play");
    return 0;
}
