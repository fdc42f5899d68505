/*
 * Tests the functions that read facts about the machine, mostly by giving them made-up input:
 * files in a temporary folder, or text in the format the system would supply. The device
 * identifier is followed from the machine id files through the stored seed to the case where
 * nothing can be stored. The battery, route, release name and locale tests run tables of odd
 * inputs and check the fallback for each. A few tests ask the real machine and check form and
 * range there, since the values differ between machines.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/platform/internal/SystemFacts.h"

using engine::BatteryStatus;
using engine::NetworkReachability;
using engine::SystemFacts;
namespace fs = std::filesystem;

namespace {

bool IsDeviceIdFormat(const std::string& id) {
    // regex_match has to cover the whole text, so a longer id or a trailing line break fails.
    return std::regex_match(id, std::regex("[0-9a-f]{32}"));
}

// Creates the parent folders and replaces earlier contents. The stream is a temporary that closes
// at the end of the statement, so the file is complete when this returns.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Gives an empty string when the file cannot be opened, so tests that need the file to exist check
// that separately.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Owns a fresh folder for one test or one table row and deletes it at the end. The process id in
// the name keeps parallel test runs apart, and the counter keeps apart several folders of one run.
class TempDir {
public:
    TempDir()
        : _path(fs::temp_directory_path() /
                ("pavlette_facts_" + std::to_string(::getpid()) + "_" + std::to_string(_counter++))) {
        // Process ids are reused, so a folder left by an earlier run that did not finish could
        // have the same name.
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~TempDir() {
        // The overload with an error code is used because an exception must not leave a
        // destructor.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }

private:
    static inline int _counter = 0;
    fs::path _path;
};

}  // namespace

// --- Device identifier

TEST(SystemFactsDeviceIdTest, FirstUsableMachineIdWinsAndIsNeverShownRaw) {
    TempDir dir;
    const fs::path missing = dir.Path() / "missing";
    const fs::path blank = dir.Path() / "blank";
    const fs::path second = dir.Path() / "dbus-machine-id";
    const fs::path other = dir.Path() / "other";
    const std::string raw = "3d1219c7c4c5404aaa1f6d2a48adfda4";
    // A file holding nothing but white space counts as unusable, and the search goes on to the
    // next candidate.
    Write(blank, " \n\t\n");
    Write(second, raw + "\n");
    Write(other, "0123456789abcdef0123456789abcdef");
    // Its parent folder does not exist yet, so the check at the end would notice if anything had
    // been written.
    const fs::path stored = dir.Path() / "data" / "device_id";

    const std::string id = SystemFacts::DeviceId({missing, blank, second}, stored, "com.quillfable.pavlette");
    EXPECT_TRUE(IsDeviceIdFormat(id)) << id;
    EXPECT_NE(id, raw);
    // The same result without the first two candidates shows that skipped files do not affect the
    // identifier.
    EXPECT_EQ(id, SystemFacts::DeviceId({second}, stored, "com.quillfable.pavlette"));
    EXPECT_NE(id, SystemFacts::DeviceId({other}, stored, "com.quillfable.pavlette"));
    // Salted: another application on the same machine sees another identifier.
    EXPECT_NE(id, SystemFacts::DeviceId({second}, stored, "com.example.other"));
    // A machine id was found, so nothing was written to the data folder.
    EXPECT_FALSE(fs::exists(stored));
}

TEST(SystemFactsDeviceIdTest, WithoutMachineIdARandomIdIsStoredAndReused) {
    TempDir dir;
    const fs::path stored = dir.Path() / "data" / "device_id";
    const std::string first = SystemFacts::DeviceId({dir.Path() / "none"}, stored, "salt");
    EXPECT_TRUE(IsDeviceIdFormat(first)) << first;
    ASSERT_TRUE(fs::exists(stored));
    // The file keeps a seed, and the identifier is derived from it together with the salt.
    const std::string kept = Read(stored);
    EXPECT_EQ(kept.find(first), std::string::npos) << "the stored seed must not be the identifier itself";
    // The same identifier from an empty candidate list can come only from the stored seed. The
    // comparison after it shows that reading the seed does not rewrite it.
    EXPECT_EQ(SystemFacts::DeviceId({}, stored, "salt"), first);
    EXPECT_EQ(Read(stored), kept);
}

TEST(SystemFactsDeviceIdTest, UnusableStoredIdIsReplacedAndAUsableOneKept) {
    TempDir dir;
    const fs::path stored = dir.Path() / "device_id";
    // An empty file counts as no seed at all, so a new one has to be written over it.
    Write(stored, "");
    const std::string fromEmpty = SystemFacts::DeviceId({}, stored, "salt");
    EXPECT_TRUE(IsDeviceIdFormat(fromEmpty));
    EXPECT_FALSE(Read(stored).empty());

    Write(stored, "seed-from-an-earlier-run\n");
    // Any non-empty text serves as a seed; it need not be hex. The line break at the end is
    // dropped before hashing, yet the file keeps it.
    EXPECT_EQ(SystemFacts::DeviceId({}, stored, "salt"),
              SystemFacts::HashedId("seed-from-an-earlier-run", "salt"));
    EXPECT_EQ(Read(stored), "seed-from-an-earlier-run\n");
}

TEST(SystemFactsDeviceIdTest, NowhereToStoreStillGivesAWellFormedId) {
    TempDir dir;
    Write(dir.Path() / "file", "x");
    // The data folder would have to live below a regular file.
    const std::string id = SystemFacts::DeviceId({}, dir.Path() / "file" / "sub" / "device_id", "salt");
    EXPECT_TRUE(IsDeviceIdFormat(id)) << id;
}

// --- Operating system

TEST(SystemFactsTest, OsReleaseNames) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // PRETTY_NAME wins when it has a value; otherwise NAME is used, followed by VERSION if there
    // is one, as in "Alpine 3.19". Either kind of quote is stripped. Keys must match in full, so
    // PRETTY_NAME_EXTRA and NAME_X are ignored, and a value that is one lone quote counts as
    // empty.
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
         "(bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"NAME=Alpine\nVERSION='3.19'\n", "Alpine 3.19"},
        {"NAME=\"Arch Linux\"\n", "Arch Linux"},
        {"PRETTY_NAME_EXTRA=x\nNAME_X=y\n", ""},
        {"", ""},
        {"PRETTY_NAME=\"\nNAME=Void\n", "Void"},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemFacts::ParseOsReleaseName(c.text), c.expected) << c.text;
}

TEST(SystemFactsTest, RealOperatingSystemAndMachineFactsAreSane) {
    EXPECT_FALSE(SystemFacts::OperatingSystem().empty());
    EXPECT_NE(SystemFacts::OperatingSystem().find("Linux"), std::string::npos);
    EXPECT_FALSE(SystemFacts::DeviceModel().empty());
    EXPECT_FALSE(SystemFacts::DeviceName().empty());
    EXPECT_GE(SystemFacts::ProcessorFrequencyMHz(), 0);
    const auto battery = SystemFacts::ReadBattery("/sys/class/power_supply");
    EXPECT_TRUE(battery.level == -1 || (battery.level >= 0 && battery.level <= 1)) << battery.level;
}

// --- Battery

TEST(SystemFactsBatteryTest, ReadsTheSystemBatteryAndSkipsOthers) {
    TempDir dir;
    const fs::path ps = dir.Path();
    Write(ps / "AC" / "type", "Mains\n");
    Write(ps / "AC" / "online", "1\n");
    Write(ps / "BAT0" / "type", "Battery\n");
    Write(ps / "BAT0" / "capacity", "87\n");
    Write(ps / "BAT0" / "status", "Discharging\n");
    // A mouse also reports type Battery, and its scope "Device" is what sets it apart. Its folder
    // name sorts before BAT0, so taking the first battery by name would give 5 percent instead of
    // 87.
    Write(ps / "0-hid-mouse" / "type", "Battery\n");
    Write(ps / "0-hid-mouse" / "scope", "Device\n");
    Write(ps / "0-hid-mouse" / "capacity", "5\n");
    const auto battery = SystemFacts::ReadBattery(ps);
    EXPECT_FLOAT_EQ(battery.level, 0.87f);
    EXPECT_EQ(battery.status, BatteryStatus::Discharging);
}

TEST(SystemFactsBatteryTest, OddReadingsGiveSaneValues) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        float level;
        BatteryStatus status;
    };
    // A capacity of 104 is cut to 1.0. Without a usable capacity the level is now divided by full:
    // 30000 / 40000 gives 0.75, and 500 / 1000 gives 0.5. A full value of 0 must not be divided by
    // and gives -1, no reading. A capacity of -3 becomes 0, so it cannot be mistaken for that -1.
    const Case cases[] = {
        {"over full", {{"capacity", "104"}, {"status", "Full"}}, 1.0f, BatteryStatus::Full},
        {"energy only",
         {{"capacity", "junk"}, {"energy_now", "30000"}, {"energy_full", "40000"}, {"status", "Charging"}},
         0.75f,
         BatteryStatus::Charging},
        {"charge only",
         {{"charge_now", "500"}, {"charge_full", "1000"}, {"status", "Not charging"}},
         0.5f,
         BatteryStatus::NotCharging},
        {"zero full",
         {{"energy_now", "5"}, {"energy_full", "0"}, {"status", "weird"}},
         -1.0f,
         BatteryStatus::Unknown},
        {"negative", {{"capacity", "-3"}}, 0.0f, BatteryStatus::Unknown},
    };
    for (const auto& c : cases) {
        // A new folder for each row, because a capacity file left from one row would hide the
        // energy or charge values of the next.
        TempDir dir;
        Write(dir.Path() / "BAT1" / "type", "Battery");
        for (const auto& [file, text] : c.files) Write(dir.Path() / "BAT1" / file, text);
        const auto battery = SystemFacts::ReadBattery(dir.Path());
        EXPECT_FLOAT_EQ(battery.level, c.level) << c.name;
        EXPECT_EQ(battery.status, c.status) << c.name;
    }
}

TEST(SystemFactsBatteryTest, NoBatteryOrNoFolder) {
    TempDir dir;
    Write(dir.Path() / "AC" / "type", "Mains");
    // A folder with mains power alone and a folder that does not exist must give the same answer,
    // without an exception.
    for (const fs::path& path : {dir.Path(), dir.Path() / "absent"}) {
        const auto battery = SystemFacts::ReadBattery(path);
        EXPECT_EQ(battery.level, -1.0f);
        EXPECT_EQ(battery.status, BatteryStatus::Unknown);
    }
}

// --- Reachability

TEST(SystemFactsReachabilityTest, SettingTexts) {
    EXPECT_EQ(SystemFacts::ParseReachability("none"), NetworkReachability::NotReachable);
    // White space around the word and letter case do not matter, but a space inside it does, as
    // "no ne" shows below.
    EXPECT_EQ(SystemFacts::ParseReachability(" Carrier\n"), NetworkReachability::ViaCarrierDataNetwork);
    EXPECT_EQ(SystemFacts::ParseReachability("LAN"), NetworkReachability::ViaLocalAreaNetwork);
    // Bad texts give an empty optional, not a default state, so the caller can warn and choose its
    // own fallback.
    for (const char* bad : {"", "wifi", "0", "lan2", "no ne"}) {
        EXPECT_FALSE(SystemFacts::ParseReachability(bad).has_value()) << bad;
    }
}

TEST(SystemFactsReachabilityTest, RoutesOnUpInterfaces) {
    // The layout is that of the Linux route table in /proc/net/route, where the fourth column
    // holds the flags in hex and their lowest bit means that the route is up.
    const std::string header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const std::string ethDefault = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    // Flags of 0000 lack the up bit, so this route must not count even when eth0 itself is up.
    const std::string ethDown = "eth0\t000200C0\t00000000\t0000\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const std::string wwan = "wwan0\t00000000\t0100000A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string wlanLocal = "wlan0\t0001A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const std::string lo = "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n";
    // One line with just a name, one empty line, and one whose flags are not a hex number.
    const std::string junk = "eth0\n\nwlan0 zz zz 00x1\n";
    // The interfaces that are up are passed in apart from the routes, so each of the two
    // conditions can fail on its own.
    struct Case {
        const char* name;
        std::string table;
        std::set<std::string> up;
        NetworkReachability expected;
    };
    // A route counts when it is up and its interface is in the set, whether or not it is a default
    // route. A mobile broadband interface gives the carrier answer only if no other route counts,
    // so wlan0 wins although wwan0 comes first in the table.
    const Case cases[] = {
        {"header only", header, {"eth0"}, NetworkReachability::NotReachable},
        {"empty", "", {"eth0"}, NetworkReachability::NotReachable},
        {"default route on up eth0", header + ethDefault, {"eth0"}, NetworkReachability::ViaLocalAreaNetwork},
        {"interface not up", header + ethDefault, {}, NetworkReachability::NotReachable},
        {"route not up", header + ethDown, {"eth0"}, NetworkReachability::NotReachable},
        {"local route counts", header + wlanLocal, {"wlan0"}, NetworkReachability::ViaLocalAreaNetwork},
        {"mobile broadband only", header + wwan, {"wwan0"}, NetworkReachability::ViaCarrierDataNetwork},
        {"wifi beats mobile",
         header + wwan + wlanLocal,
         {"wwan0", "wlan0"},
         NetworkReachability::ViaLocalAreaNetwork},
        {"loopback never", header + lo, {"eth0"}, NetworkReachability::NotReachable},
        {"malformed lines skipped",
         header + junk + ethDefault,
         {"eth0", "wlan0"},
         NetworkReachability::ViaLocalAreaNetwork},
        {"only malformed", header + junk, {"eth0", "wlan0"}, NetworkReachability::NotReachable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemFacts::ReachabilityFromRoutes(c.table, c.up), c.expected) << c.name;
}

TEST(SystemFactsReachabilityTest, UpInterfacesNeverListLoopback) {
    // ReachabilityFromRoutes goes by the set it is given, so leaving out loopback here keeps the
    // loopback route from looking like a network.
    EXPECT_FALSE(SystemFacts::UpInterfaces().contains("lo"));
}

// --- Language

TEST(SystemFactsLanguageTest, LocalesCodesAndNames) {
    struct Case {
        const char* environment;
        const char* locale;
        const char* code;
        const char* name;
    };
    // The character set after the dot and the modifier after "@" are cut off. The locale keeps its
    // letter case while the code is lowered, so "EN_us" gives "en". Codes of two or three letters
    // are accepted, even if no name is known for them. "C", "POSIX", an empty text and anything
    // not shaped like a locale become English.
    const Case cases[] = {
        {"pt_BR.UTF-8", "pt_BR", "pt", "Portuguese"},
        {"de_DE@euro", "de_DE", "de", "German"},
        {"zh_CN.GB18030", "zh_CN", "zh", "Chinese"},
        {"iw_IL", "iw_IL", "iw", "Hebrew"},
        {"nb_NO.UTF-8", "nb_NO", "nb", "Norwegian"},
        {"fil_PH", "fil_PH", "fil", "Unknown"},
        {"sw_KE", "sw_KE", "sw", "Unknown"},
        {"fr", "fr", "fr", "French"},
        {"EN_us", "EN_us", "en", "English"},
        {"C.UTF-8", "en", "en", "English"},
        {"C", "en", "en", "English"},
        {"POSIX", "en", "en", "English"},
        {"", "en", "en", "English"},
        {"12_34", "en", "en", "English"},
        {"x", "en", "en", "English"},
        {"../../etc", "en", "en", "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        EXPECT_EQ(SystemFacts::NormalizeLocale(c.environment), c.locale);
        // Takes the raw environment text, just as NormalizeLocale does, while LanguageName expects
        // the finished code.
        EXPECT_EQ(SystemFacts::LanguageCode(c.environment), c.code);
        EXPECT_EQ(SystemFacts::LanguageName(SystemFacts::LanguageCode(c.environment)), c.name);
    }
}
