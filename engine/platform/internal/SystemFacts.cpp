/*
 * Reads the machine's facts from environment variables, system calls and small files under /proc,
 * /sys and /etc, and turns them into plain values. The parsers take text or paths as arguments,
 * apart from the methods that know the real locations, so they also work on given input. A source
 * that is missing or unusable passes the question to the next one, and at the end stands a neutral
 * answer such as "Unknown", "en" or 0. Nothing is cached here, so a caller that needs a stable
 * answer has to keep it.
 */
#include "engine/platform/internal/SystemFacts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <utility>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/internal/Sha256.h"

namespace engine {
namespace {

std::string Trim(std::string_view text) {
    // isspace is defined only for unsigned char values and EOF, so a negative char has to be cast
    // first.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Small files only (sysfs, machine-id); a missing or unreadable file gives nothing.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // At most 4096 bytes are read and anything longer is cut. The file's stated size is not
    // consulted, which matters under /proc and /sys, where it often differs from the content.
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::optional<long long> ParseInteger(std::string_view text) {
    const std::string trimmed = Trim(text);
    long long value = 0;
    const char* end = trimmed.data() + trimmed.size();
    auto [ptr, ec] = std::from_chars(trimmed.data(), end, value);
    // The whole trimmed text has to be one number: "87\n" gives 87, while "87%", an empty text or
    // a value too large for long long gives nothing.
    if (ec != std::errc() || ptr != end || trimmed.empty()) return std::nullopt;
    return value;
}

std::optional<long long> ReadInteger(const std::filesystem::path& path) {
    auto text = ReadSmallFile(path);
    if (!text) return std::nullopt;
    return ParseInteger(*text);
}

// A usable raw id: printable, no spaces, and short enough to be an id rather than a stray file.
bool IsUsableId(std::string_view id) {
    if (id.empty() || id.size() > 256) return false;
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return std::isgraph(static_cast<unsigned char>(c)) != 0; });
}

std::string RandomId() {
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    // Each character carries four random bits, so the 32 of them make 128.
    for (int i = 0; i < 32; ++i) id.push_back(HEX[device() & 0x0f]);
    return id;
}

// An empty or unusable stored file is replaced with a new id. Nothing is returned when the new id
// could not be written, so the caller knows it will not last.
std::optional<std::string> ReadOrCreateStoredId(const std::filesystem::path& file) {
    if (auto text = ReadSmallFile(file)) {
        std::string id = Trim(*text);
        if (IsUsableId(id)) return id;
    }
    std::string id = RandomId();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!AtomicFile::Write(file, id + '\n').empty()) return std::nullopt;
    return id;
}

std::string OsReleaseValue(std::string_view text, std::string_view key) {
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::string_view view(line);
        // The '=' must follow the key directly, so "NAME" does not match a "NAME_X=" line. The
        // size test comes first because it keeps view[key.size()] in range.
        if (view.size() <= key.size() || view.substr(0, key.size()) != key || view[key.size()] != '=')
            continue;
        std::string value = Trim(view.substr(key.size() + 1));
        // Quoted values lose their quotes; a lone or unbalanced quote is dropped too.
        if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
            const char quote = value.front();
            value.erase(0, 1);
            if (!value.empty() && value.back() == quote) value.pop_back();
        }
        return value;
    }
    return {};
}

// Matches by prefix, so "ppp0" and "wwan0" both count as carrier interfaces.
bool IsCarrierInterface(std::string_view name) {
    static constexpr std::array<std::string_view, 4> PREFIXES = {"ww", "rmnet", "ccmni", "ppp"};
    return std::any_of(PREFIXES.begin(), PREFIXES.end(),
                       [&](std::string_view p) { return name.starts_with(p); });
}

// True for an empty text, so the caller has to check the length itself.
bool IsAsciiAlpha(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

// The order of the files is their priority: the first one with a usable id wins.
std::optional<std::string> SystemFacts::ReadMachineId(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        auto text = ReadSmallFile(file);
        if (!text) continue;
        std::string id = Trim(*text);
        if (IsUsableId(id)) return id;
    }
    return std::nullopt;
}

// The newline keeps salt and id apart: salt "a" with id "bc" and salt "ab" with id "c" give
// different inputs. The 32 characters kept are the first 128 bits of the digest. Changing the
// order, the separator or the length would give every device a new identifier.
std::string SystemFacts::HashedId(std::string_view rawId, std::string_view salt) {
    std::string input(salt);
    input.push_back('\n');
    input.append(rawId);
    return Sha256::HexDigest(input).substr(0, 32);
}

// Stored and random ids are hashed like machine ids, so the result has the same form whatever its
// source. A random id that could not be stored differs on the next call.
std::string SystemFacts::DeviceId(const std::vector<std::filesystem::path>& machineIdFiles,
                                  const std::filesystem::path& storedIdFile, std::string_view salt) {
    std::optional<std::string> raw = ReadMachineId(machineIdFiles);
    if (!raw) raw = ReadOrCreateStoredId(storedIdFile);
    // With nowhere to keep an id, this run still gets a well-formed one.
    if (!raw) raw = RandomId();
    return HashedId(*raw, salt);
}

// Without PRETTY_NAME, a NAME of "Sample" and a VERSION of "2" give "Sample 2". Either one alone
// stands by itself, and with neither the result is empty, which OperatingSystem takes as a sign to
// try its next file.
std::string SystemFacts::ParseOsReleaseName(std::string_view text) {
    std::string pretty = OsReleaseValue(text, "PRETTY_NAME");
    if (!pretty.empty()) return pretty;
    std::string name = OsReleaseValue(text, "NAME");
    std::string version = OsReleaseValue(text, "VERSION");
    if (name.empty()) return version;
    return version.empty() ? name : name + " " + version;
}

std::string SystemFacts::OperatingSystem() {
    std::string kernel;
    utsname info{};
    if (uname(&info) == 0) kernel = std::string(info.sysname) + " " + info.release;
    std::string distribution;
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        if (auto text = ReadSmallFile(path)) {
            distribution = ParseOsReleaseName(*text);
            if (!distribution.empty()) break;
        }
    }
    // With both parts known the form is "DISTRIBUTION (SYSTEM RELEASE)"; with one, that part
    // alone.
    if (distribution.empty()) return kernel.empty() ? "Unknown" : kernel;
    if (kernel.empty()) return distribution;
    return distribution + " (" + kernel + ")";
}

BatteryStatus SystemFacts::ParseBatteryStatus(std::string_view text) {
    // The comparison is exact, case included; the empty text of a missing status file ends as
    // Unknown.
    const std::string status = Trim(text);
    if (status == "Charging") return BatteryStatus::Charging;
    if (status == "Discharging") return BatteryStatus::Discharging;
    if (status == "Not charging") return BatteryStatus::NotCharging;
    if (status == "Full") return BatteryStatus::Full;
    return BatteryStatus::Unknown;
}

BatteryInfo SystemFacts::ReadBattery(const std::filesystem::path& powerSupplyDir) {
    std::error_code ec;
    std::vector<std::filesystem::path> supplies;
    // The error_code forms keep a missing folder from throwing; the list is then empty and a
    // default BatteryInfo is returned.
    for (std::filesystem::directory_iterator it(powerSupplyDir, ec), end; !ec && it != end;
         it.increment(ec)) {
        supplies.push_back(it->path());
    }
    // Directory order is unspecified. Sorting makes the choice repeatable: of BAT0 and BAT1, BAT0
    // is the one reported.
    std::sort(supplies.begin(), supplies.end());
    for (const auto& supply : supplies) {
        if (Trim(ReadSmallFile(supply / "type").value_or("")) != "Battery") continue;
        // Mice and headsets report their batteries with scope "Device".
        if (Trim(ReadSmallFile(supply / "scope").value_or("")) == "Device") continue;

        BatteryInfo info;
        if (auto capacity = ReadInteger(supply / "capacity")) {
            // The capacity is a percentage: 87 gives 0.87, and 104 is held to 1.0.
            info.level = static_cast<float>(std::clamp<long long>(*capacity, 0, 100)) / 100.0f;
        } else {
            for (auto [now, full] :
                 {std::pair{"energy_now", "energy_full"}, std::pair{"charge_now", "charge_full"}}) {
                auto n = ReadInteger(supply / now);
                auto f = ReadInteger(supply / full);
                // The level is now divided by full, so 30000 of 40000 gives 0.75; the test on full
                // prevents a division by zero. Energy is tried before charge, and if neither pair
                // can be read the level keeps its default.
                if (n && f && *f > 0) {
                    info.level = std::clamp(static_cast<float>(*n) / static_cast<float>(*f), 0.0f, 1.0f);
                    break;
                }
            }
        }
        info.status = ParseBatteryStatus(ReadSmallFile(supply / "status").value_or(""));
        // The first battery that passes the filters ends the search, even if its level or status
        // could not be read.
        return info;
    }
    return {};
}

// Case and outer spaces do not matter, so " LAN " works. An unknown word gives nothing rather than
// NotReachable, which lets the caller tell it from "none".
std::optional<NetworkReachability> SystemFacts::ParseReachability(std::string_view text) {
    const std::string value = Lower(Trim(text));
    if (value == "none") return NetworkReachability::NotReachable;
    if (value == "carrier") return NetworkReachability::ViaCarrierDataNetwork;
    if (value == "lan") return NetworkReachability::ViaLocalAreaNetwork;
    return std::nullopt;
}

// A route on a non-carrier interface returns at once, while a carrier route is only noted. A local
// network therefore wins in any row order: rows for ppp0 and then eth0 give ViaLocalAreaNetwork.
NetworkReachability SystemFacts::ReachabilityFromRoutes(std::string_view routeTable,
                                                        const std::set<std::string>& upInterfaces) {
    constexpr unsigned long ROUTE_UP = 0x1;
    bool carrier = false;
    std::istringstream lines{std::string(routeTable)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flagsText;
        // Destination and gateway are read only to reach the flags column. The heading row is
        // known by its first word, and a row with too few fields is skipped.
        if (!(fields >> iface >> destination >> gateway >> flagsText) || iface == "Iface") continue;
        unsigned long flags = 0;
        // The flags are hexadecimal without a prefix: "0003" gives 3, which has the ROUTE_UP bit
        // set.
        auto [ptr, ec] = std::from_chars(flagsText.data(), flagsText.data() + flagsText.size(), flags, 16);
        if (ec != std::errc() || ptr != flagsText.data() + flagsText.size()) continue;
        if ((flags & ROUTE_UP) == 0 || !upInterfaces.contains(iface)) continue;
        if (!IsCarrierInterface(iface)) return NetworkReachability::ViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

NetworkReachability SystemFacts::DetectReachability() {
    // Read whole: the table of a busy machine outgrows the small-file limit.
    std::ifstream in("/proc/net/route");
    if (!in) return NetworkReachability::NotReachable;
    // The extra parentheses around the first iterator make this a variable; without them it would
    // declare a function.
    std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReachabilityFromRoutes(table, UpInterfaces());
}

std::string SystemFacts::LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first variable that is not empty decides, even when it normalizes to "en": LC_ALL=C
        // hides LANG=de_DE.
        if (const char* value = std::getenv(name); value && *value) return NormalizeLocale(value);
    }
    return NormalizeLocale("");
}

std::string SystemFacts::NormalizeLocale(std::string_view value) {
    std::string locale = Trim(value);
    // Encoding and modifier go before the comparison below, so "C.UTF-8" becomes "C" and then
    // "en", and "pt_BR.UTF-8" becomes "pt_BR".
    if (auto cut = locale.find_first_of(".@"); cut != std::string::npos) locale.resize(cut);
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    // Without an underscore find returns npos and the whole text is the language, as in "pt".
    std::string_view language = std::string_view(locale).substr(0, locale.find('_'));
    if (language.size() < 2 || language.size() > 3 || !IsAsciiAlpha(language)) return "en";
    return locale;
}

std::string SystemFacts::LanguageCode(std::string_view locale) {
    // Normalizing first means an empty locale or "C" gives "en". A locale such as "pt_BR", already
    // normalized by LocaleSettings, passes through unchanged.
    std::string normal = NormalizeLocale(locale);
    return Lower(std::string_view(normal).substr(0, normal.find('_')));
}

std::string SystemFacts::LanguageName(std::string_view code) {
    // The size has to match the entries: one too many does not compile, and a size set too high
    // leaves empty pairs that an empty code would match. Older and newer codes for a language,
    // such as "iw" and "he", each have their own entry.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 46> NAMES = {{
        {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
        {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
        {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
        {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
        {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hi", "Hindi"},
        {"hu", "Hungarian"},  {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"},
        {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
        {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},
        {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
        {"sr", "Serbian"},    {"hr", "Croatian"},   {"sk", "Slovak"},     {"sl", "Slovenian"},
        {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
        {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    }};
    const std::string key = Lower(code);
    for (const auto& [isoCode, name] : NAMES) {
        if (isoCode == key) return std::string(name);
    }
    return "Unknown";
}

std::string SystemFacts::DeviceModel() {
    // Single-board computers name themselves in the device tree, PCs in the DMI tables.
    if (auto model = ReadSmallFile("/proc/device-tree/model")) {
        // The device tree ends its text with a NUL byte, which Trim would keep; going through
        // c_str() stops before it.
        std::string text = Trim(std::string_view(model->c_str()));
        if (!text.empty()) return text;
    }
    std::string vendor = Trim(ReadSmallFile("/sys/devices/virtual/dmi/id/sys_vendor").value_or(""));
    std::string product = Trim(ReadSmallFile("/sys/devices/virtual/dmi/id/product_name").value_or(""));
    if (vendor.empty() && product.empty()) return "Unknown";
    // A vendor already at the start of the product is not repeated: "Acme" with "Acme Pad" gives
    // "Acme Pad", and so does "Acme" with "Pad".
    if (vendor.empty() || product.starts_with(vendor)) return product;
    return product.empty() ? vendor : vendor + " " + product;
}

std::string SystemFacts::DeviceName() {
    std::array<char, 256> name{};
    // The call is offered one byte less than the zeroed array holds, so the text stays terminated
    // even if a long name is cut.
    if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return "Unknown";
    return name.data();
}

int SystemFacts::ProcessorFrequencyMHz() {
    if (auto khz = ReadInteger("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"); khz && *khz > 0) {
        // The file counts in kHz: 3600000 gives 3600.
        return static_cast<int>(*khz / 1000);
    }
    // A page has no /proc: the file does not open there.
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (!line.starts_with("cpu MHz")) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) break;
        const std::string value = Trim(std::string_view(line).substr(colon + 1));
        // strtod, as the web build's library has no floating-point from_chars.
        char* end = nullptr;
        const double mhz = std::strtod(value.c_str(), &end);
        // An unmoved end means that no number was found. The fraction is dropped, so "2400.5"
        // gives 2400.
        if (end != value.c_str() && mhz > 0) return static_cast<int>(mhz);
        break;
    }
    // 0 tells the caller that the frequency is unknown.
    return 0;
}

}  // namespace engine
