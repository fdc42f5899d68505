#pragma once
// What the stand-ins did, for tests and the ad inspector: the SDK calls made (the latest 10 000
// or more), and per network the ads loaded and the last errors, with the consent state. Any
// thread.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/world/AdWorldDescription.h"

namespace sdk::world {

class AdWorldJournal {
public:
    void Record(std::string journalEntry);
    std::vector<std::string> Entries() const;
    void Clear();

    // For the inspector: an ad of this network and format that is loaded and not yet shown.
    void NoteLoaded(AdNetwork network, AdFormat format, const std::string& label, bool loaded);
    void NoteError(AdNetwork network, AdFormat format, const std::string& text);
    void NoteConsent(std::string text);
    // A new run: nothing loaded, no errors, consent not asked. The calls made stay.
    void ForgetNotes();
    // The inspector's lines: the world's name, per network (under its title) its loaded ads and
    // last errors, then consent.
    std::vector<std::string> InspectorLines(const std::string& worldName,
                                            std::string_view (*networkTitle)(AdNetwork)) const;

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _journal;
    std::map<std::string, bool> _loadedAds;  // "network|format|label"
    std::map<int, std::vector<std::string>> _lastErrors;  // per network, newest last
    std::string _consentText = "not asked yet";
};

}  // namespace sdk::world
