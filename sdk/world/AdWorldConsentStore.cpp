/*
 * Keeps the player's choice between runs as a small JSON object in the persistent data folder,
 * with a copy in memory. The first Read of a run loads and parses the file; later ones answer from
 * the copy until Forget empties it. Write changes the file first and then the copy, so a Read
 * after it needs no disk. The mutex guards only the copy.
 */
#include "sdk/world/AdWorldConsentStore.h"

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace sdk::world {
namespace {

const char* STORED_CONSENT_FILE = "UmpConsent.json";

}  // namespace

std::optional<StoredConsent> AdWorldConsentStore::Parse(std::string_view text) {
    engine::JsonError error;
    std::optional<nlohmann::json> doc = engine::JsonText::Parse(text, error);
    if (!doc || !doc->is_object()) return std::nullopt;
    auto it = doc->find("consent");
    if (it == doc->end() || !it->is_string()) return std::nullopt;
    // The words must match what Write puts in the file: {"consent":"declined"} gives Declined, and
    // any other word gives nothing.
    if (*it == "consented") return StoredConsent::Consented;
    if (*it == "declined") return StoredConsent::Declined;
    return std::nullopt;
}

StoredConsent AdWorldConsentStore::Read() {
    {
        std::lock_guard lock(_mutex);
        if (_stored) return *_stored;
    }
    StoredConsent stored = StoredConsent::None;
    std::filesystem::path file = engine::Platform::PersistentDataPath() / STORED_CONSENT_FILE;
    // A file that is missing or cannot be read holds nothing: nothing was stored.
    if (std::optional<std::string> text = engine::Resources::ReadFile(file)) {
        std::optional<StoredConsent> read = Parse(*text);
        if (read)
            stored = *read;
        else
            engine::Log::Warning(file.string() + ": not a stored consent; asking again");
    }
    std::lock_guard lock(_mutex);
    // None is kept too, so with no file the next Read does not go to disk again.
    _stored = stored;
    return stored;
}

void AdWorldConsentStore::Write(StoredConsent consent) {
    std::filesystem::path file = engine::Platform::PersistentDataPath() / STORED_CONSENT_FILE;
    std::error_code ec;
    if (consent == StoredConsent::None) {
        // No choice is stored as no file. The error_code overload does not throw on a failed
        // removal, and a missing file is no error.
        std::filesystem::remove(file, ec);
    } else {
        const std::string text =
            nlohmann::json{{"consent", consent == StoredConsent::Consented ? "consented" : "declined"}}.dump();
        if (!engine::AtomicFile::Write(file, text).empty()) {
            engine::Log::Error("Consent could not be stored in " + file.string() + "; it holds for this run only");
        }
    }
    std::lock_guard lock(_mutex);
    // Set even after a failed disk write, which is how the choice still holds for this run.
    _stored = consent;
}

void AdWorldConsentStore::Forget() {
    std::lock_guard lock(_mutex);
    _stored.reset();
}

}  // namespace sdk::world
