#pragma once
// Class-wide texts of terms in the current language, from JSON tables:
//   { "ScreenSuccessed": { "en": "Picture saved: ", "de": "Bild gespeichert: " }, ... }
// Every *.json file of the tables folder is loaded on first use, in name order; a term found in
// more than one table takes the texts of the later one for each language they share. Main thread
// only.
//
// Lookup: the current language ("pt-br"), its base language ("pt"), English, and finally the
// term itself with a warning (once per term and language). Empty texts count as missing.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class Localization {
public:
    static std::string GetTermTranslation(std::string_view term);

    // Codes are stored lower-case with '-' between language and region ("pt_BR" -> "pt-br").
    // Raises OnLanguageChanged when the stored code changes.
    static void SetLanguage(std::string_view code);
    // Heard with the new code after SetLanguage changed the language (not by Reset), so shown
    // texts can follow a live switch.
    static Event<const std::string&>& OnLanguageChanged();
    static std::string CurrentLanguage();
    // The base language of LC_ALL, LC_MESSAGES or LANG (first one set): "de_DE.UTF-8" -> "de";
    // "en" when none is set or it is "C" / "POSIX".
    static std::string LanguageFromEnvironment();

    // Loads one table on top of those loaded (the tables folder is loaded first). Bad files and entries are
    // logged as errors naming the file, term and language; a file that cannot be read or parsed adds nothing,
    // a bad entry is skipped. False when anything was wrong.
    static bool LoadTable(const std::filesystem::path& file);

    // Folder of the tables loaded on first use (default: the assets folder + "/Localization").
    // Setting it drops the tables loaded so far.
    static void SetTablesDir(const std::filesystem::path& dir);
    static std::filesystem::path TablesDir();

    // Drops all tables, takes the language from the environment again and restores the default
    // tables folder.
    static void Reset();
};

}  // namespace engine
