#pragma once
// Readers of the Linux machine's own facts. Each reader takes the text or the path it reads,
// so that tests can feed it prepared files; the Platform facade passes the real ones.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlatformTypes.h"

namespace engine {

struct BatteryInfo {
    float level = -1;  // 0..1; -1 when there is no battery
    BatteryStatus status = BatteryStatus::Unknown;
};

class SystemFacts {
public:
    // Device identifier: 32 lower-case hex characters from the first usable machine id of
    // `machineIdFiles`, else from a random id kept in `storedIdFile` (created when missing).
    // The raw id never leaves: it is hashed together with `salt`.
    static std::string DeviceId(const std::vector<std::filesystem::path>& machineIdFiles,
                                const std::filesystem::path& storedIdFile, std::string_view salt);
    static std::optional<std::string> ReadMachineId(const std::vector<std::filesystem::path>& files);
    static std::string HashedId(std::string_view rawId, std::string_view salt);

    // "PRETTY_NAME" of an os-release text, else "NAME VERSION", else empty.
    static std::string ParseOsReleaseName(std::string_view text);
    // Distribution and kernel, e.g. "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64)".
    static std::string OperatingSystem();

    // The first system battery below a power_supply folder (peripheral batteries are skipped).
    static BatteryInfo ReadBattery(const std::filesystem::path& powerSupplyDir);
    static BatteryStatus ParseBatteryStatus(std::string_view text);

    // "none", "carrier" or "lan" (any case); nothing for any other text.
    static std::optional<NetworkReachability> ParseReachability(std::string_view text);
    // A route in a /proc/net/route text that is up and goes through one of `upInterfaces`
    // makes the network reachable; mobile-broadband interfaces count as carrier data.
    static NetworkReachability ReachabilityFromRoutes(std::string_view routeTable,
                                                      const std::set<std::string>& upInterfaces);
    // Non-loopback interfaces that are up and running.
    static std::set<std::string> UpInterfaces();
    static NetworkReachability DetectReachability();

    // The locale of LC_ALL, LC_MESSAGES or LANG (first one set), normalised.
    static std::string LocaleFromEnvironment();
    // "pt_BR.UTF-8@euro" -> "pt_BR"; "C", "POSIX", empty or malformed -> "en".
    static std::string NormalizeLocale(std::string_view value);
    // "pt_BR" -> "pt".
    static std::string LanguageCode(std::string_view locale);
    // "pt" -> "Portuguese"; "Unknown" for a code not in the table.
    static std::string LanguageName(std::string_view code);

    static std::string DeviceModel();
    static std::string DeviceName();
    // Highest clock of the first processor in megahertz; 0 when unknown.
    static int ProcessorFrequencyMHz();
};

}  // namespace engine
