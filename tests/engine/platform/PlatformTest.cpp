/*
 * Checks what Platform tells the game about the application, the machine and the device: product
 * facts, data folder, identifiers, network, focus, language, permissions and the opening of URLs.
 * Many answers come from the environment unless an override or a device profile replaces them, so
 * the tests set variables and guards put them back. RestartProcess gives a new platform state
 * within one test, while the product facts outlive it and must be reset by hand. Tests that ask
 * the real machine check only ranges and forms, and those that start a URL handler wait for its
 * process to end.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <thread>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "support/FreshProcess.h"

using engine::BatteryStatus;
using engine::DeviceType;
using engine::LogCapture;
using engine::LogLevel;
using engine::NetworkReachability;
using engine::Platform;

namespace {

// Keeps the named variables as they were before the test and puts them back afterwards.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::vector<std::string> names) : _names(std::move(names)) {
        for (const auto& name : _names) {
            // The value is copied because the pointer from getenv may stop being valid at the next
            // setenv.
            if (const char* value = std::getenv(name.c_str())) _saved[name] = value;
        }
    }
    ~EnvironmentGuard() {
        for (const auto& name : _names) {
            auto it = _saved.find(name);
            // A name missing from `_saved` was not set before the test. It is removed again and
            // not set to "", since an empty variable and an absent one are different states.
            if (it == _saved.end())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), it->second.c_str(), 1);
        }
    }

private:
    std::vector<std::string> _names;
    // Holds only the variables that had a value, an empty one included.
    std::map<std::string, std::string> _saved;
};

}  // namespace

class PlatformTest : public test::FreshProcess {
protected:
    void SetUp() override {
        unsetenv("PAVLETTE_REACHABILITY");
        unsetenv("PAVLETTE_DEVICE_PROFILE");
    }

    // As a member it is built before SetUp runs, so it saves the values before they are unset, and
    // it restores them when the fixture is destroyed, after TearDown. SetUp leaves the locale
    // variables alone, so a test that depends on them must set or unset them itself.
    EnvironmentGuard _env{
        {"PAVLETTE_REACHABILITY", "PAVLETTE_DEVICE_PROFILE", "LC_ALL", "LC_MESSAGES", "LANG"}};
};

TEST_F(PlatformTest, TheApplicationsFactsAreTheOnesItGave) {
    // The product facts survive a restart, so they are reset in a destructor, which runs however
    // the test ends. Otherwise later tests would find this product's name.
    struct Restore {
        ~Restore() { Platform::SetProductInfo({}); }
    } restore;
    // Neutral until the application speaks: the engine knows no product.
    EXPECT_EQ(Platform::ProductName(), "Game");
    EXPECT_TRUE(std::regex_match(Platform::Version(), std::regex(R"(\d+\.\d+\.\d+)"))) << Platform::Version();
    EXPECT_FALSE(Platform::EngineVersion().empty());

    engine::ProductInfo info;
    info.productName = "Button Boutique";
    info.companyName = "Thimble Works";
    info.identifier = "org.thimble.boutique";
    info.version = "3.2.1";
    Platform::SetProductInfo(info);
    EXPECT_EQ(Platform::ProductName(), "Button Boutique");
    EXPECT_EQ(Platform::CompanyName(), "Thimble Works");
    EXPECT_EQ(Platform::Identifier(), "org.thimble.boutique");
    EXPECT_EQ(Platform::Version(), "3.2.1");
    // The facts live for the process, not for a test's platform state.
    RestartProcess();
    EXPECT_EQ(Platform::ProductName(), "Button Boutique");
}

TEST_F(PlatformTest, TheDataFolderIsNamedAfterTheApplicationsCompanyAndProduct) {
    // The fixture's own guard does not cover these two variables.
    EnvironmentGuard env({"PAVLETTE_DATA_DIR", "XDG_DATA_HOME"});
    // Kept for two uses: to put the path back at the end, and as the parent of the test's data
    // root, so the folders made here stay inside it.
    const std::filesystem::path given = Platform::PersistentDataPath();
    struct Restore {
        std::filesystem::path path;
        ~Restore() {
            Platform::SetProductInfo({});
            Platform::SetPersistentDataPath(path);
        }
    } restore{given};
    const std::filesystem::path xdg = given / "xdg";
    unsetenv("PAVLETTE_DATA_DIR");
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);

    engine::ProductInfo info;
    info.productName = "Button Boutique";
    info.companyName = "Thimble Works";
    Platform::SetProductInfo(info);
    Platform::SetPersistentDataPath({});  // chosen afresh on next use
    EXPECT_EQ(Platform::PersistentDataPath(), xdg / "Thimble Works" / "Button Boutique");
    // Asking for the path also creates it, the company and product levels included.
    EXPECT_TRUE(std::filesystem::is_directory(xdg / "Thimble Works" / "Button Boutique"));
}

TEST_F(PlatformTest, QuitIsOnlyARequestForTheFrameLoop) {
    EXPECT_FALSE(Platform::QuitRequested());
    Platform::Quit();
    // The test is still running here, so Quit only sets a flag. The flag belongs to the platform
    // state and is gone after a restart.
    EXPECT_TRUE(Platform::QuitRequested());
    RestartProcess();
    EXPECT_FALSE(Platform::QuitRequested());
}

TEST_F(PlatformTest, DeviceIdentifierIsHexStableAndHidesTheMachineId) {
    const std::string id = Platform::DeviceUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(Platform::DeviceUniqueIdentifier(), id);
    RestartProcess();  // read afresh, as in a new run
    EXPECT_EQ(Platform::DeviceUniqueIdentifier(), id);
    std::ifstream machineId("/etc/machine-id");
    std::string raw;
    // Skipped on systems without the file. Where it exists, the machine id is usually 32 hex
    // digits as well, so the pattern above cannot tell a raw id from a derived one.
    if (machineId >> raw) {
        EXPECT_NE(id, raw);
    }
}

TEST_F(PlatformTest, DeviceFactsAreSane) {
    const float level = Platform::BatteryLevel();
    // -1 stands for a level that is not known, and a known one is a fraction from 0 to 1. A build
    // machine may well have no battery, so both are accepted.
    EXPECT_TRUE(level == -1.0f || (level >= 0.0f && level <= 1.0f)) << level;
    if (level == -1.0f) {
        EXPECT_EQ(Platform::GetBatteryStatus(), BatteryStatus::Unknown);
    }
    EXPECT_FALSE(Platform::OperatingSystem().empty());
    EXPECT_FALSE(Platform::DeviceName().empty());
    EXPECT_GE(Platform::ProcessorCount(), 1);
    EXPECT_GE(Platform::ProcessorFrequency(), 0);
}

TEST_F(PlatformTest, ModelAndTypeFollowTheProfileUnlessItLeavesThemToTheMachine) {
    ASSERT_TRUE(Platform::SetDeviceProfile("tablet"));
    EXPECT_EQ(Platform::DeviceModel(), "Simulated Tablet");
    EXPECT_EQ(Platform::GetDeviceType(), DeviceType::Handheld);
    ASSERT_TRUE(Platform::SetDeviceProfile("desktop"));
    // The desktop profile leaves the model to the machine, so the test can only say that there is
    // a name and that it is not the one of the profile before.
    EXPECT_NE(Platform::DeviceModel(), "");
    EXPECT_NE(Platform::DeviceModel(), "Simulated Tablet");
    EXPECT_EQ(Platform::GetDeviceType(), DeviceType::Desktop);
}

// --- Reachability

TEST_F(PlatformTest, ReachabilityOverrideBeatsTheEnvironment) {
    setenv("PAVLETTE_REACHABILITY", "carrier", 1);
    EXPECT_EQ(Platform::InternetReachability(), NetworkReachability::ViaCarrierDataNetwork);
    Platform::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Platform::InternetReachability(), NetworkReachability::NotReachable);
    Platform::SetReachabilityOverride(NetworkReachability::ViaLocalAreaNetwork);
    EXPECT_EQ(Platform::InternetReachability(), NetworkReachability::ViaLocalAreaNetwork);
    // Clearing the override gives the environment its say again. The variable has changed since
    // the first query and there was no restart, so it must be read anew, and "NONE" shows that its
    // case does not matter.
    Platform::SetReachabilityOverride(std::nullopt);
    setenv("PAVLETTE_REACHABILITY", "NONE", 1);
    EXPECT_EQ(Platform::InternetReachability(), NetworkReachability::NotReachable);
}

TEST_F(PlatformTest, BadReachabilitySettingWarnsOnceAndFallsBackToTheMachine) {
    unsetenv("PAVLETTE_REACHABILITY");
    // Asked first without the variable, to have the machine's real answer for comparison. The test
    // assumes that the network does not change in between.
    const NetworkReachability real = Platform::InternetReachability();
    setenv("PAVLETTE_REACHABILITY", "wifi", 1);
    LogCapture log;
    EXPECT_EQ(Platform::InternetReachability(), real);
    EXPECT_EQ(Platform::InternetReachability(), real);
    // Two queries, one line: a bad value is reported once and not on every query.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "PAVLETTE_REACHABILITY: unknown value 'wifi' (expected none, carrier or lan); "
                  "using the real network state"});
}

// --- Focus

TEST_F(PlatformTest, FocusListenersHearChangesOnly) {
    EXPECT_TRUE(Platform::HasFocus());
    std::vector<bool> heard;
    const int id = Platform::AddFocusListener([&](bool focus) { heard.push_back(focus); });
    // 0 is kept for "not registered", which is what an empty listener gets below.
    EXPECT_NE(id, 0);
    Platform::SetFocus(true);  // no change
    Platform::SetFocus(false);
    Platform::SetFocus(false);
    Platform::SetFocus(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    Platform::RemoveFocusListener(id);
    Platform::SetFocus(false);
    EXPECT_EQ(heard.size(), 2u);
    // The state changes even when nobody is listening.
    EXPECT_FALSE(Platform::HasFocus());
    EXPECT_EQ(Platform::AddFocusListener(nullptr), 0);
    Platform::SetFocus(true);  // the empty listener must not be called
}

TEST_F(PlatformTest, ListenersChangedDuringNotificationAreHandledSafely) {
    std::vector<std::string> heard;
    // Captured by reference, so the first listener sees the id that is assigned only after it was
    // registered itself.
    int second = 0;
    int added = 0;
    Platform::AddFocusListener([&](bool) {
        heard.push_back("first");
        Platform::RemoveFocusListener(second);
        // The check for 0 lets the listener be added only once, although this function runs on
        // every change.
        if (added == 0) added = Platform::AddFocusListener([&](bool) { heard.push_back("added"); });
    });
    second = Platform::AddFocusListener([&](bool) { heard.push_back("second"); });
    Platform::SetFocus(false);
    // The removed listener is not told; the one added meanwhile waits for the next change.
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    Platform::SetFocus(true);
    // The second change reaches "first" again and then "added", which now takes part for the first
    // time.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "added"}));
}

TEST_F(PlatformTest, ListenerThatChangesFocusAgainLeavesEveryoneWithTheLatestState) {
    std::vector<std::pair<std::string, bool>> heard;
    Platform::AddFocusListener([&](bool focus) {
        heard.emplace_back("a", focus);
        // The inner call tells both listeners true before the outer one goes on. The inner run has
        // `focus` true, so it does not change the focus again and the nesting ends there.
        if (!focus) Platform::SetFocus(true);
    });
    Platform::AddFocusListener([&](bool focus) { heard.emplace_back("b", focus); });
    Platform::SetFocus(false);
    // "b" never hears false: by the time its turn comes in the outer round, that news is out of
    // date. If the outer round went on regardless, "b" would end with false while the focus is
    // true.
    const std::vector<std::pair<std::string, bool>> expected = {{"a", false}, {"a", true}, {"b", true}};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(Platform::HasFocus());
}

// --- Language

TEST_F(PlatformTest, LanguageFromEnvironmentInPrecedenceOrder) {
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "de_DE.UTF-8", 1);
    // The encoding after the dot is cut off, and the language code is the part before the
    // underscore.
    EXPECT_EQ(Platform::SystemLocale(), "de_DE");
    EXPECT_EQ(Platform::SystemLanguageCode(), "de");
    EXPECT_EQ(Platform::SystemLanguage(), "German");
    // Each variable set from here on outranks the ones before it: LC_MESSAGES beats LANG, and
    // LC_ALL beats both.
    setenv("LC_MESSAGES", "fr_CA.UTF-8", 1);
    EXPECT_EQ(Platform::SystemLanguageCode(), "fr");
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Platform::SystemLanguage(), "Japanese");
    setenv("LC_ALL", "", 1);  // set but empty counts as unset
    EXPECT_EQ(Platform::SystemLanguageCode(), "fr");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    // Only the empty LC_ALL is left, so nothing names a language and English is the last resort.
    EXPECT_EQ(Platform::SystemLanguageCode(), "en");
}

TEST_F(PlatformTest, LanguageOverrideReplacesTheEnvironment) {
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    Platform::SetSystemLanguageOverride("pt_BR");
    EXPECT_EQ(Platform::SystemLocale(), "pt_BR");
    EXPECT_EQ(Platform::SystemLanguageCode(), "pt");
    EXPECT_EQ(Platform::SystemLanguage(), "Portuguese");
    // Clearing the override brings the environment's answer back, so LC_ALL counts again.
    Platform::SetSystemLanguageOverride(std::nullopt);
    EXPECT_EQ(Platform::SystemLanguage(), "German");
}

// --- Permissions

TEST_F(PlatformTest, PermissionAnswersFollowTheProfile) {
    struct Case {
        const char* profile;
        std::string_view permission;
        bool before;  // HasUserAuthorizedPermission before asking
        bool answer;  // what the request's callback hears
        bool after;   // HasUserAuthorizedPermission after asking
    };
    const Case cases[] = {
        {"phone", Platform::WRITE_EXTERNAL_STORAGE, false, true, true},          // asks, user allows
        {"phone-notch", Platform::WRITE_EXTERNAL_STORAGE, false, false, false},  // refused outright
        {"phone-notch", Platform::READ_EXTERNAL_STORAGE, false, false, false},
        {"tablet", Platform::WRITE_EXTERNAL_STORAGE, true, true, true},
        {"desktop", Platform::WRITE_EXTERNAL_STORAGE, true, true, true},
        {"phone-notch", "android.permission.CAMERA", true, true, true},  // not a storage permission
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + std::string(c.permission));
        // Clears the grants and the list of requests, so each row can expect exactly one request.
        RestartProcess();
        ASSERT_TRUE(Platform::SetDeviceProfile(c.profile));
        EXPECT_EQ(Platform::HasUserAuthorizedPermission(c.permission), c.before);
        std::vector<bool> answers;
        Platform::RequestUserPermission(c.permission, [&](bool granted) { answers.push_back(granted); });
        // Checked straight after the request, so the callback must be called once and before
        // RequestUserPermission returns.
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_EQ(Platform::HasUserAuthorizedPermission(c.permission), c.after);
        // Every request is listed, also when the permission was already held or is refused
        // outright.
        EXPECT_EQ(Platform::PermissionRequests(), std::vector<std::string>{std::string(c.permission)});
    }
}

TEST_F(PlatformTest, PermissionGrantsBelongToTheDeviceThatGaveThem) {
    ASSERT_TRUE(Platform::SetDeviceProfile("phone"));
    Platform::RequestUserPermission(Platform::WRITE_EXTERNAL_STORAGE, nullptr);  // an empty callback is fine
    EXPECT_TRUE(Platform::HasUserAuthorizedPermission(Platform::WRITE_EXTERNAL_STORAGE));
    // Granting one storage permission does not grant the other.
    EXPECT_FALSE(Platform::HasUserAuthorizedPermission(Platform::READ_EXTERNAL_STORAGE));
    // Choosing a profile counts as a new device even when it is the same one again, so its grants
    // are gone. The list of requests stays, as the last line shows.
    ASSERT_TRUE(Platform::SetDeviceProfile("phone"));
    EXPECT_FALSE(Platform::HasUserAuthorizedPermission(Platform::WRITE_EXTERNAL_STORAGE));
    EXPECT_EQ(Platform::PermissionRequests().size(), 1u);
}

// --- URL and data folder (the behaviour kept from before)

TEST_F(PlatformTest, UrlsAreRecordedAndTheDataFolderExists) {
    Platform::ClearOpenedUrls();
    EXPECT_TRUE(Platform::OpenURL("https://example.com/a?b=c"));
    EXPECT_EQ(Platform::OpenedUrls(), std::vector<std::string>{"https://example.com/a?b=c"});
    Platform::ClearOpenedUrls();
    EXPECT_TRUE(std::filesystem::is_directory(Platform::PersistentDataPath()));
}

TEST_F(PlatformTest, OnlyUrlsOfAnAllowedSchemeAreOpened) {
    struct Case {
        std::string url;
        std::string error;  // empty: opened
    };
    // The rows without an error show that "HTTP" passes in capitals. A space or a line break
    // anywhere makes the text not a URL, even behind an allowed scheme. The message shows a line
    // break as an escape and cuts a long text to its first 200 bytes followed by its full length,
    // so one bad address can neither break nor flood the log.
    const Case cases[] = {
        {"https://play.google.com/store", ""},
        {"HTTP://example.com", ""},
        {"--help", R"m(Refused to open "--help": not a URL)m"},
        {"", R"m(Refused to open "": not a URL)m"},
        {"/etc/passwd", R"m(Refused to open "/etc/passwd": not a URL)m"},
        {"file:///etc/passwd", R"m(Refused to open "file:///etc/passwd": the scheme 'file' is not allowed)m"},
        {"javascript:alert(1)", R"m(Refused to open "javascript:alert(1)": the scheme 'javascript' is not allowed)m"},
        {"market://details?id=x", R"m(Refused to open "market://details?id=x": the scheme 'market' is not allowed)m"},
        {"https://example.com/\n--help", R"m(Refused to open "https://example.com/\n--help": not a URL)m"},
        {std::string(300, 'x'), R"m(Refused to open ")m" + std::string(200, 'x') + R"m(... (300 bytes)": not a URL)m"},
        {"https://example.com/ x", R"m(Refused to open "https://example.com/ x": not a URL)m"},
    };
    for (const Case& c : cases) {
        Platform::ClearOpenedUrls();
        LogCapture log;
        const bool opens = std::string(c.error).empty();
        EXPECT_EQ(Platform::OpenURL(c.url), opens) << c.url;
        // A refused address must not appear in the record either.
        EXPECT_EQ(Platform::OpenedUrls().size(), opens ? 1u : 0u) << c.url;
        if (!opens) {
            EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error}) << c.url;
        }
    }
    // A store's scheme, once allowed, in any case.
    Platform::AllowUrlScheme("Market");
    EXPECT_TRUE(Platform::OpenURL("market://details?id=x"));
    EXPECT_TRUE(Platform::OpenURL("MARKET://details?id=x"));
    Platform::ClearOpenedUrls();
}

TEST_F(PlatformTest, TheUrlHandlerIsReapedAndLeavesNoZombie) {
    Platform::SetOpenUrlEnabled(true);
    // The program "true" ignores its argument and exits at once with success, so each URL starts a
    // child process that soon ends and has to be reaped.
    Platform::SetUrlHandler("true");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Platform::OpenURL("https://example.com/" + std::to_string(i)));
    // Look without reaping: once every handler has ended, this process has no child left.
    bool childLeft = true;
    // At most 500 rounds of 10 ms, so the wait gives up after about 5 seconds.
    for (int wait = 0; wait < 500 && childLeft; ++wait) {
        siginfo_t info{};
        // WNOWAIT leaves an ended child as it is, so the test does not do the reaping it is
        // checking for. WNOHANG makes the call return at once. The result is -1 with ECHILD only
        // when no child is left, running or ended.
        int r = waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT);
        childLeft = !(r == -1 && errno == ECHILD);
        if (childLeft) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(childLeft);
    Platform::SetUrlHandler("xdg-open");
    Platform::SetOpenUrlEnabled(false);
    Platform::ClearOpenedUrls();
}

TEST_F(PlatformTest, AnAddressNoHandlerCanOpenIsAnErrorNamingIt) {
    struct Case {
        const char* what;
        const char* handler;
        const char* expected;  // the start of the error
    };
    const Case cases[] = {
        {"no handler installed", "pavlette-no-such-url-handler", "Could not open the address "
                                                                 "https://example.org/privacy-policy.txt: no URL handler"},
        {"a handler that fails", "false", "Could not open the address https://example.org/privacy-policy.txt: the URL "
                                          "handler false failed"},
    };
    // The assertion in the loop can leave the test early, so the handler and the switch are put
    // back by a destructor.
    struct Restore {
        ~Restore() {
            Platform::SetUrlHandler("");
            Platform::SetOpenUrlEnabled(false);
        }
    } restore;
    Platform::SetOpenUrlEnabled(true);
    for (const Case& c : cases) {
        // A new capture for each row, so the wait below does not stop at the error of the row
        // before.
        LogCapture log;
        Platform::SetUrlHandler(c.handler);
        // The result is not checked here: a handler that starts and then fails is found out only
        // later, so the log is what both rows have in common.
        Platform::OpenURL("https://example.org/privacy-policy.txt");
        // The verdict of a handler that ran comes when it exits.
        for (int i = 0; i < 500 && log.Count(LogLevel::Error) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.what;
        // rfind with position 0 can match only at the start, so this tests for a prefix and leaves
        // the rest of the message open.
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
    }
}
