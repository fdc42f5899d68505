/*
 * Runs Localization against small JSON tables written to a temporary folder, and finally against
 * the tables shipped with the assets. The fixture points Localization at that folder, a test
 * writes its files and picks a language, and lookups then show which text wins. Files meant to
 * load from the folder are written before the first lookup. Error and warning texts are compared
 * through LogCapture, which must be created before the call that logs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/localization/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/log/Log.h"
#include "support/FreshProcess.h"

namespace fs = std::filesystem;
using engine::Localization;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Saves and restores the locale variables around a test.
class LocaleEnv {
public:
    // An unset variable stays an empty optional, which differs from one set to an empty string.
    // The value is copied into a std::string because the pointer from getenv may not survive a
    // later setenv or unsetenv.
    LocaleEnv() {
        for (int i = 0; i < 3; ++i)
            if (const char* v = std::getenv(NAMES[i])) _saved[i] = v;
    }
    ~LocaleEnv() {
        for (int i = 0; i < 3; ++i) Set(NAMES[i], _saved[i] ? _saved[i]->c_str() : nullptr);
    }
    // A null value removes the variable, so the destructor can put an unset one back as unset.
    static void Set(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    static constexpr const char* NAMES[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::optional<std::string> _saved[3];
};

}  // namespace

// The process id in the folder name keeps test processes running at the same time out of each
// other's files. Tests may add subfolders, as TearDown removes the whole tree.
class LocalizationTest : public test::FreshProcess {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("pavlette_loc_" + std::to_string(::getpid()));
        fs::create_directories(_dir);
        Localization::SetTablesDir(_dir);
    }
    void TearDown() override {
        fs::remove_all(_dir);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path file = _dir / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read straight away.
        std::ofstream(file) << text;
        return file;
    }

    fs::path _dir;
    // As a member it saves the variables before SetUp and restores them after TearDown, even when
    // an assertion ends the test early.
    LocaleEnv _env;
};

// A null pointer means the variable is unset, and "" means it is set but empty. The order of
// precedence is lcAll, lcMessages, lang.
struct EnvCase {
    const char* name;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

class LanguageFromEnvironmentTest : public LocalizationTest, public ::testing::WithParamInterface<EnvCase> {};

TEST_P(LanguageFromEnvironmentTest, TakesTheBaseLanguageOfTheFirstVariableSet) {
    const EnvCase& c = GetParam();
    LocaleEnv::Set("LC_ALL", c.lcAll);
    LocaleEnv::Set("LC_MESSAGES", c.lcMessages);
    LocaleEnv::Set("LANG", c.lang);
    // The variables have to be in place before the restart, since the language read afterwards is
    // expected to come from them.
    RestartProcess();
    EXPECT_EQ(Localization::CurrentLanguage(), c.expected);
}

// Territory, encoding and modifier are cut off, so "de_DE.UTF-8" gives "de" and "sr@latin" gives
// "sr". An empty LC_ALL is passed over, but "POSIX" counts as set: it gives "en" although LANG
// names German.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageFromEnvironmentTest,
                         ::testing::Values(EnvCase{"Lang", nullptr, nullptr, "de_DE.UTF-8", "de"},
                                           EnvCase{"LcAllWins", "fr_FR.UTF-8", nullptr, "de_DE.UTF-8", "fr"},
                                           EnvCase{"EmptyLcAllSkipped", "", "es_ES", "de_DE.UTF-8", "es"},
                                           EnvCase{"Region", nullptr, nullptr, "pt_BR", "pt"},
                                           EnvCase{"Modifier", nullptr, nullptr, "sr@latin", "sr"},
                                           EnvCase{"CLocale", nullptr, nullptr, "C.UTF-8", "en"},
                                           EnvCase{"Posix", "POSIX", nullptr, "de_DE.UTF-8", "en"},
                                           EnvCase{"NothingSet", nullptr, nullptr, nullptr, "en"}),
                         [](const ::testing::TestParamInfo<EnvCase>& info) {
                             return std::string(info.param.name);
                         });

void PrintTo(const EnvCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheTermWithOneWarning) {
    Write("Game.json", R"({
        "Both": {"en": "Saved", "de": "Gespeichert"},
        "EnglishOnly": {"en": "Failed"},
        "GermanOnly": {"de": "Nur Deutsch"},
        "BlankGerman": {"en": "Blank", "de": ""}
    })");
    Localization::SetLanguage("de");
    LogCapture log;
    EXPECT_EQ(Localization::GetTermTranslation("Both"), "Gespeichert");
    EXPECT_EQ(Localization::GetTermTranslation("EnglishOnly"), "Failed");
    // An empty text counts as missing, so English is used. Falling back to English is normal and
    // logs nothing.
    EXPECT_EQ(Localization::GetTermTranslation("BlankGerman"), "Blank");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    Localization::SetLanguage("fr");
    EXPECT_EQ(Localization::GetTermTranslation("Both"), "Saved");
    EXPECT_EQ(Localization::GetTermTranslation("GermanOnly"), "GermanOnly");
    // Looked up twice on purpose: the term itself is returned both times, but the warning for it
    // may appear once.
    EXPECT_EQ(Localization::GetTermTranslation("GermanOnly"), "GermanOnly");
    EXPECT_EQ(Localization::GetTermTranslation("Unknown"), "Unknown");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Localization: no text for term 'GermanOnly' in 'fr' or English",
                                        "Localization: no text for term 'Unknown' in 'fr' or English"}));
}

TEST_F(LocalizationTest, RegionalCodesFallBackToTheirLanguage) {
    Write("Game.json", R"({"Hello": {"en": "Hello", "pt": "Olá", "pt-BR": "Oi"}, "Bye": {"pt": "Tchau"}})");
    Localization::SetLanguage("pt_BR");
    // The code is lowercased and its underscore becomes a hyphen. The table's "pt-BR" still
    // matches, so letter case in table keys does not matter.
    EXPECT_EQ(Localization::CurrentLanguage(), "pt-br");
    EXPECT_EQ(Localization::GetTermTranslation("Hello"), "Oi");
    // "Bye" has no text for pt-br, so the lookup goes on to plain "pt".
    EXPECT_EQ(Localization::GetTermTranslation("Bye"), "Tchau");
    Localization::SetLanguage(" DE ");
    EXPECT_EQ(Localization::CurrentLanguage(), "de");
    LogCapture log;
    // An empty code is refused with an error, and the language set before it stays.
    Localization::SetLanguage("");
    EXPECT_EQ(Localization::CurrentLanguage(), "de");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization: empty language code; keeping 'de'"));
}

TEST_F(LocalizationTest, TablesOfTheFolderLoadInNameOrderAndByHandOnTop) {
    Write("A.json", R"({"Term": {"en": "from A", "de": "aus A"}})");
    Write("B.json", R"({"Term": {"en": "from B"}})");
    Write("notes.txt", "not a table");
    fs::path extra = _dir / "extra";
    fs::create_directories(extra);
    // C.json lies in a subfolder, which the folder load does not enter: English stays "from B"
    // until LoadTable is called on it.
    std::ofstream(extra / "C.json") << R"({"Term": {"en": "from C"}})";

    Localization::SetLanguage("de");
    // Tables merge by term and language, not by whole term. B.json replaces the English text
    // alone.
    EXPECT_EQ(Localization::GetTermTranslation("Term"), "aus A") << "B has no German, so A's stays";
    Localization::SetLanguage("en");
    EXPECT_EQ(Localization::GetTermTranslation("Term"), "from B");
    EXPECT_TRUE(Localization::LoadTable(extra / "C.json"));
    EXPECT_EQ(Localization::GetTermTranslation("Term"), "from C");
}

TEST_F(LocalizationTest, TableLoadedBeforeFirstLookupIsNotOverriddenByTheFolder) {
    Write("A.json", R"({"Term": {"en": "folder"}})");
    // Lies outside the fixture's folder, so the folder load cannot pick it up and TearDown does
    // not delete it; the test removes it itself.
    fs::path own = fs::temp_directory_path() / ("pavlette_loc_own_" + std::to_string(::getpid()) + ".json");
    std::ofstream(own) << R"({"Term": {"en": "own"}})";
    EXPECT_TRUE(Localization::LoadTable(own));
    Localization::SetLanguage("en");
    // A table loaded by hand wins even when it was loaded before any lookup had used the folder.
    EXPECT_EQ(Localization::GetTermTranslation("Term"), "own");
    fs::remove(own);
}

struct BadTable {
    const char* name;
    const char* text;
    const char* error;  // after "Localization: <file>"
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages.
void PrintTo(const BadTable& c, std::ostream* os) {
    *os << c.name;
}

class MalformedTableTest : public LocalizationTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(MalformedTableTest, IsReportedAndKeepsWhatWasLoaded) {
    Write("Good.json", R"({"Kept": {"en": "still here"}})");
    Localization::SetLanguage("en");
    ASSERT_EQ(Localization::GetTermTranslation("Kept"), "still here");

    // The folder has been read by now, as the lookup above shows, so this file comes in through
    // LoadTable.
    fs::path bad = Write("Bad.json", GetParam().text);
    LogCapture log;
    EXPECT_FALSE(Localization::LoadTable(bad));
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 tests for a prefix. For broken JSON the parser's own wording may
    // follow it, and that part is not compared.
    EXPECT_EQ(errors[0].rfind("Localization: " + bad.string() + GetParam().error, 0), 0u) << errors[0];
    EXPECT_EQ(Localization::GetTermTranslation("Kept"), "still here");
}

// Columns count from 1. The truncated text has 19 characters, so its error is at column 20, just
// past the end; in NumberTooLarge the number ends at column 21. Three of the cases carry another
// text for "Kept", which must not replace the loaded one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTableTest,
    ::testing::Values(BadTable{"Truncated", R"({"Kept": {"en": "x")", " is not valid JSON at line 1, column 20: "},
                      BadTable{"Empty", "", " is not valid JSON at line 1, column 1: "},
                      BadTable{"NumberTooLarge", R"({"Kept": {"en": 1e999}})",
                               " is not valid JSON at line 1, column 21: number overflow parsing '1e999'"},
                      BadTable{"RootArray", R"([{"Kept": {"en": "x"}}])", ": expected an object of terms"},
                      BadTable{"TermIsText", R"({"Other": "text"})",
                               ": term 'Other': expected an object of language texts"},
                      BadTable{"TextIsNumber", R"({"Other": {"en": 5}})",
                               ": term 'Other', language 'en': expected a text"},
                      BadTable{"TextIsNull", R"({"Other": {"de": null}})",
                               ": term 'Other', language 'de': expected a text"}),
    [](const ::testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, BadEntriesAreSkippedAndTheRestOfTheFileLoads) {
    Write("Mixed.json", R"({"Good": {"en": "ok", "de": 3}, "Bad": [1], "Also": {"en": "fine"}})");
    // Created before the first lookup, because that is when the folder is read and the errors are
    // logged.
    LogCapture log;
    Localization::SetLanguage("de");
    EXPECT_EQ(Localization::GetTermTranslation("Good"), "ok");
    // One error is for the number under "de" in "Good", the other for the array given to "Bad".
    // "Good" keeps its valid English text.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(Localization::GetTermTranslation("Also"), "fine");
}

TEST_F(LocalizationTest, MissingFileAndFolderAreReported) {
    LogCapture log;
    EXPECT_FALSE(Localization::LoadTable(_dir / "none.json"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Localization: cannot read table " + (_dir / "none.json").string()));
    // A missing folder is a warning, while an unreadable table named by the caller is an error.
    // Lookups still work and return the term.
    Localization::SetTablesDir(_dir / "missing");
    EXPECT_EQ(Localization::GetTermTranslation("Anything"), "Anything");
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Localization: no tables folder " + (_dir / "missing").string()));
}

TEST_F(LocalizationTest, ShippedTablesHaveEveryTermInEnglishAndParseCleanly) {
    // Drops the temporary folder chosen in SetUp, so TablesDir is back at its default under the
    // assets.
    RestartProcess();
    EXPECT_EQ(Localization::TablesDir(), engine::Resources::AssetsDir() / "Localization");
    LogCapture log;
    Localization::SetLanguage("en");
    // A lookup without any text returns the term itself, so a result that differs from the term
    // shows that a text was found.
    for (const char* term : {"ScreenSuccessed", "ScreenFailed"})
        EXPECT_NE(Localization::GetTermTranslation(term), term);
    Localization::SetLanguage("de");
    EXPECT_EQ(Localization::GetTermTranslation("ScreenFailed"), "Das Bild konnte nicht gespeichert werden");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Fallbacks to English are silent, so this count alone would not reveal a missing German text;
    // the exact comparison above does that for "ScreenFailed".
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}
