// The preferences file as a device may hold it: any bytes open (as our file, as a damaged one that
// is moved aside, or as one left alone with an error), and values set then are there after the
// file is opened again, unless an error said this run keeps them in memory only.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "engine/prefs/Preferences.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("pavlette_prefs_fuzz_" + std::to_string(::getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::Preferences;
    fuzz::QuietLog();
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder(), ec);
    const fs::path file = Folder() / "prefs.sqlite3";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    bool keptInMemory = false;
    {
        engine::LogCapture log;
        Preferences::SetDatabasePath(file);
        // Whatever rows the file holds read as values or defaults.
        (void)Preferences::GetInt("screenshotNumber", -1);
        (void)Preferences::GetString("name", "none");
        (void)Preferences::HasKey("fuzz.number");
        Preferences::SetInt("fuzz.number", 7);
        Preferences::SetString("fuzz.text", "seven");
        Preferences::Close();
        keptInMemory = log.Count(engine::LogLevel::Error) > 0;
    }
    if (!keptInMemory && (Preferences::GetInt("fuzz.number") != 7 || Preferences::GetString("fuzz.text") != "seven"))
        std::abort();
    Preferences::SetDatabasePath({});
    fs::remove_all(Folder(), ec);
    return 0;
}
