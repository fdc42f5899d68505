/*
 * Holds two kinds of record under one lock: a bounded list of call entries, and notes on loaded
 * ads, recent errors and consent. InspectorLines turns the notes into text, while the call list is
 * read through Entries. The two are emptied apart: Clear touches only the list, ForgetNotes only
 * the notes. Readers get copies, so later calls do not change what they hold.
 */
#include "sdk/world/AdWorldJournal.h"

#include <utility>

namespace sdk::world {
namespace {

// At 20000 entries the older 10000 go in one erase, which leaves 10001 after the push. Dropping
// one entry per call would shift the whole vector each time.
constexpr std::size_t MAX_JOURNAL = 20000;

std::string LoadedKey(AdNetwork n, AdFormat f, const std::string& label) {
    // The label goes last because it may hold a bar itself: InspectorLines splits at the first bar
    // after the network, so admob|banner|a|b reads back as banner and a|b.
    return std::string(NameOf(n)) + "|" + std::string(NameOf(f)) + "|" + label;
}

}  // namespace

void AdWorldJournal::Record(std::string journalEntry) {
    std::lock_guard lock(_mutex);
    // A long session keeps its latest calls only.
    if (_journal.size() >= MAX_JOURNAL) _journal.erase(_journal.begin(), _journal.begin() + MAX_JOURNAL / 2);
    _journal.push_back(std::move(journalEntry));
}

std::vector<std::string> AdWorldJournal::Entries() const {
    std::lock_guard lock(_mutex);
    return _journal;
}

void AdWorldJournal::Clear() {
    std::lock_guard lock(_mutex);
    _journal.clear();
}

void AdWorldJournal::NoteLoaded(AdNetwork network, AdFormat format, const std::string& label, bool loaded) {
    std::lock_guard lock(_mutex);
    if (loaded)
        _loadedAds[LoadedKey(network, format, label)] = true;
    else
        _loadedAds.erase(LoadedKey(network, format, label));
}

void AdWorldJournal::NoteError(AdNetwork network, AdFormat format, const std::string& text) {
    std::lock_guard lock(_mutex);
    auto& errors = _lastErrors[static_cast<int>(network)];
    errors.push_back(std::string(NameOf(format)) + ": " + text);
    // A fourth error pushes out the oldest, at the front.
    if (errors.size() > 3) errors.erase(errors.begin());
}

void AdWorldJournal::NoteConsent(std::string text) {
    std::lock_guard lock(_mutex);
    _consentText = std::move(text);
}

void AdWorldJournal::ForgetNotes() {
    std::lock_guard lock(_mutex);
    _loadedAds.clear();
    _lastErrors.clear();
    _consentText = "not asked yet";
}

std::vector<std::string> AdWorldJournal::InspectorLines(const std::string& worldName,
                                                        std::string_view (*networkTitle)(AdNetwork)) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> lines;
    lines.push_back("Ad world: " + worldName);
    for (int n = 0; n < AD_NETWORK_COUNT; ++n) {
        AdNetwork network = static_cast<AdNetwork>(n);
        std::string prefix = std::string(NameOf(network)) + "|";
        lines.push_back(std::string(networkTitle(network)) + ":");
        int loaded = 0;
        for (auto& [key, on] : _loadedAds) {
            if (key.rfind(prefix, 0) != 0) continue;
            std::string rest = key.substr(prefix.size());
            auto bar = rest.find('|');
            // DrawInspector tells details from headings by the leading space, so new detail lines
            // need it too.
            lines.push_back("  loaded " + rest.substr(0, bar) + " " + rest.substr(bar + 1));
            ++loaded;
        }
        if (loaded == 0) lines.push_back("  nothing loaded");
        if (auto it = _lastErrors.find(n); it != _lastErrors.end())
            for (const std::string& e : it->second) lines.push_back("  error " + e);
    }
    lines.push_back("Consent: " + _consentText);
    return lines;
}

}  // namespace sdk::world
