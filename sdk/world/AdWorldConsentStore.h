#pragma once
// The consent a player gave in an earlier run, kept in the data folder as the UMP SDK keeps it,
// and read once per run. Any thread.
#include <mutex>
#include <optional>
#include <string_view>

namespace sdk::world {

enum class StoredConsent { None, Consented, Declined };

class AdWorldConsentStore {
public:
    // From the data folder on first use in a run; a file that is not a stored consent counts as
    // none, with a warning.
    StoredConsent Read();
    // Kept on disk for the next run; a write that fails is logged and holds for this run only.
    void Write(StoredConsent consent);
    // A new run reads the file again.
    void Forget();
    // The stored file's text; nothing when it is not a stored consent.
    static std::optional<StoredConsent> Parse(std::string_view text);

private:
    std::mutex _mutex;
    std::optional<StoredConsent> _stored;
};

}  // namespace sdk::world
