/*
 * Looks terms up in one process-wide state that fills itself from the tables folder on the first
 * lookup or the first table loaded by hand. Language codes from callers, tables and the
 * environment go through Normalize, so they can be compared as plain strings. Lookups read the
 * state; SetLanguage, LoadTable, SetTablesDir and Reset change it. Nothing here takes a lock, so
 * all calls belong on one thread.
 */
#include "engine/localization/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

using nlohmann::json;
using Texts = std::map<std::string, std::string>;  // language code -> text

struct LocalizationState {
    std::map<std::string, Texts, std::less<>> terms;
    // LanguageFromEnvironment runs while State() is still building its static, so it must not call
    // State() itself.
    std::string language = Localization::LanguageFromEnvironment();
    std::optional<fs::path> tablesDir;  // unset: the default below the assets folder
    bool tablesLoaded = false;
    std::set<std::pair<std::string, std::string>> warned;  // (term, language) already reported
};

LocalizationState& State() {
    static LocalizationState state;
    return state;
}

// Turns '_' into '-', drops white space and lowers the case: " pt_BR " becomes "pt-br". Blank
// input gives an empty result, which callers have to check.
std::string Normalize(std::string_view code) {
    std::string out;
    for (char c : code) {
        if (c == '_') c = '-';
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

void EnsureTablesLoaded() {
    LocalizationState& s = State();
    if (s.tablesLoaded) return;
    // Set before loading because LoadTable calls back here; set later, the two would call each
    // other without end. It also means that a missing folder is reported once and not tried again.
    s.tablesLoaded = true;
    fs::path dir = Localization::TablesDir();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("Localization: no tables folder " + dir.string());
        return;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified and later tables override earlier ones, so sorting keeps the
    // outcome the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) Localization::LoadTable(file);
}

const std::string* Find(const Texts& texts, const std::string& language) {
    auto it = texts.find(language);
    if (it == texts.end() || it->second.empty()) return nullptr;
    return &it->second;
}

}  // namespace

std::string Localization::LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view v(value);
        // Cuts at the first separator: "pt_BR.UTF-8" gives "pt", and "C.UTF-8" gives "C", which
        // counts as English. A variable set to "C" ends the search, so LANG is not asked after
        // LC_ALL=C.
        std::string_view base = v.substr(0, v.find_first_of("_.@-"));
        if (base.empty() || base == "C" || base == "POSIX") return "en";
        return Normalize(base);
    }
    return "en";
}

std::string Localization::GetTermTranslation(std::string_view term) {
    EnsureTablesLoaded();
    LocalizationState& s = State();
    auto it = s.terms.find(term);
    if (it != s.terms.end()) {
        const Texts& texts = it->second;
        if (const std::string* text = Find(texts, s.language)) return *text;
        // Only the part before the first dash is tried, so "zh-hant-tw" falls back to "zh" and
        // skips "zh-hant".
        if (auto dash = s.language.find('-'); dash != std::string::npos)
            if (const std::string* text = Find(texts, s.language.substr(0, dash))) return *text;
        if (const std::string* text = Find(texts, "en")) return *text;
    }
    if (s.warned.emplace(std::string(term), s.language).second)
        Log::Warning("Localization: no text for term '" + LogText::Quote(term) + "' in '" + LogText::Quote(s.language) +
                     "' or English");
    return std::string(term);
}

void Localization::SetLanguage(std::string_view code) {
    std::string normalized = Normalize(code);
    if (normalized.empty()) {
        Log::Error("Localization: empty language code; keeping '" + State().language + "'");
        return;
    }
    if (State().language == normalized) return;
    // Stored before the listeners run, so that their lookups already use the new language.
    State().language = normalized;
    OnLanguageChanged().Invoke(normalized);
}

// Kept apart from LocalizationState, so Reset leaves the listeners subscribed.
Event<const std::string&>& Localization::OnLanguageChanged() {
    static Event<const std::string&> changed;
    return changed;
}

std::string Localization::CurrentLanguage() {
    return State().language;
}

bool Localization::LoadTable(const fs::path& file) {
    // The folder's tables come first, so that a table loaded by hand is never overridden by them.
    EnsureTablesLoaded();
    const std::string where = "Localization: " + file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Localization: cannot read table " + file.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    JsonError error;
    std::optional<json> parsed = JsonText::Parse(content, error);
    if (!parsed) {
        Log::Error(where + " is not valid JSON at " + error.position + ": " + error.reason);
        return false;
    }
    const json& root = *parsed;
    if (!root.is_object()) {
        Log::Error(where + ": expected an object of terms");
        return false;
    }
    bool clean = true;
    LocalizationState& s = State();
    for (const auto& [term, texts] : root.items()) {
        if (!texts.is_object()) {
            Log::Error(where + ": term '" + LogText::Quote(term) + "': expected an object of language texts");
            clean = false;
            continue;
        }
        // Keyed by the normalised code, so two spellings in one term, such as "pt_BR" and "pt-br",
        // leave a single text, the one read last.
        Texts loaded;
        for (const auto& [language, value] : texts.items()) {
            std::string code = Normalize(language);
            if (code.empty() || !value.is_string()) {
                Log::Error(where + ": term '" + LogText::Quote(term) + "', language '" + LogText::Quote(language) + "': expected a text");
                clean = false;
                continue;
            }
            loaded[code] = value.get<std::string>();
        }
        Texts& stored = s.terms[term];
        // Merges by language: if an earlier table gave en and de and this one has only de, the old
        // en stays.
        for (auto& [code, value] : loaded) stored[code] = std::move(value);
    }
    return clean;
}

// The new folder is read at the next lookup or LoadTable, not here. Tables loaded by hand are
// dropped too, and past warnings may appear again.
void Localization::SetTablesDir(const fs::path& dir) {
    LocalizationState& s = State();
    s.tablesDir = dir;
    s.terms.clear();
    s.warned.clear();
    s.tablesLoaded = false;
}

fs::path Localization::TablesDir() {
    const LocalizationState& s = State();
    return s.tablesDir ? *s.tablesDir : Resources::AssetsDir() / "Localization";
}

void Localization::Reset() {
    State() = LocalizationState{};
}

}  // namespace engine
