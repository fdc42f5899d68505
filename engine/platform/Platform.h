#pragma once
// Application and device facts behind one class-wide facade. Main thread only.
//
// Sections: application, URL and data folder, screen (from the device profile), device,
// network, focus, language, permissions, test support.
//
// Screen facts, the Android API level and permission answers come from the active device
// profile ("phone" unless PAVLETTE_DEVICE_PROFILE or SetDeviceProfile chooses another), so a
// desktop run behaves like the chosen phone or tablet. Other device facts are the machine's own.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/platform/ProductInfo.h"

namespace engine {

class Platform {
public:
    using FocusListener = std::function<void(bool hasFocus)>;
    using PermissionCallback = std::function<void(bool granted)>;

    static constexpr std::string_view WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr std::string_view READ_EXTERNAL_STORAGE = "android.permission.READ_EXTERNAL_STORAGE";

    // --- Application
    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool QuitRequested();
    // The application's facts, given once at start-up before anything reads them (the data
    // folder is named after them on first use). They live for the process: ResetForTests keeps them.
    static void SetProductInfo(ProductInfo info);
    static std::string ProductName();
    static std::string CompanyName();
    static std::string Version();
    static std::string EngineVersion();
    static std::string Identifier();

    // --- URL and data folder
    // Opens a URL with the system's handler (store app or browser). Only URLs of an allowed
    // scheme (https and http, and those added with AllowUrlScheme) are opened; any other text is
    // refused with an error naming it. Every opened URL is also recorded, so tests can read what
    // was opened; SetOpenUrlEnabled(false) records without launching. Returns whether it opened.
    static bool OpenURL(const std::string& url);
    // Lets OpenURL open URLs of `scheme` (letters, digits, "+", "-", "."; any case), e.g. a store's.
    static void AllowUrlScheme(std::string_view scheme);
    static const std::vector<std::string>& OpenedUrls();
    static void ClearOpenedUrls();
    static void SetOpenUrlEnabled(bool enabled);
    // The program given each URL (xdg-open; an empty name restores it). A missing or failing
    // handler is logged as an error naming the address.
    static void SetUrlHandler(const std::string& program);

    // Folder for preferences and caches: PAVLETTE_DATA_DIR when set, otherwise
    // $XDG_DATA_HOME (or ~/.local/share) + "/<company name>/<product name>". Created on first use.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);

    // --- Device profile and screen
    // False (and a warning) for a name the registry lacks; the active profile stays.
    static bool SetDeviceProfile(std::string_view name);
    // A profile made by hand (tests, odd devices); false with an error when it is not valid.
    static bool SetDeviceProfile(const DeviceProfile& profile);
    static const DeviceProfile& ActiveDeviceProfile();
    static int ScreenWidth();   // pixels
    static int ScreenHeight();  // pixels
    static float Dpi();
    // The part of the screen clear of notches and bars, in pixels, origin at the bottom left.
    static Rect SafeArea();
    static ScreenOrientation Orientation();
    // Android SDK level of the profile; 0 on a device that is not Android.
    static int AndroidApiLevel();
    static bool IsMobilePlatform();

    // --- Device
    // 32 lower-case hex characters, stable across runs on this machine.
    static std::string DeviceUniqueIdentifier();
    static std::string DeviceModel();
    static std::string DeviceName();
    static DeviceType GetDeviceType();
    static std::string OperatingSystem();
    // 0..1, or -1 when the machine has no battery.
    static float BatteryLevel();
    static BatteryStatus GetBatteryStatus();
    static int ProcessorCount();
    // Megahertz; 0 when unknown.
    static int ProcessorFrequency();

    // --- Network
    // The override first, then PAVLETTE_REACHABILITY=none|carrier|lan, then the machine's routes.
    static NetworkReachability InternetReachability();
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);

    // --- Focus (the window layer reports changes)
    static void SetFocus(bool hasFocus);
    static bool HasFocus();
    // Listeners hear every change of focus, not repeats; an empty listener is not added (id 0).
    static int AddFocusListener(FocusListener listener);
    static void RemoveFocusListener(int id);

    // --- Language
    // Locale such as "pt_BR", from LC_ALL, LC_MESSAGES or LANG; "en" when unset or "C".
    static std::string SystemLocale();
    static std::string SystemLanguageCode();  // "pt"
    static std::string SystemLanguage();      // "Portuguese"; "Unknown" when not in the table
    // A locale text that replaces the environment's; nullopt goes back to it.
    static void SetSystemLanguageOverride(std::optional<std::string> locale);

    // --- Runtime permissions
    // The storage permissions follow the profile's storagePermission; any other is granted.
    static bool HasUserAuthorizedPermission(std::string_view name);
    // Answers at once through `callback` (when set) and records the request.
    static void RequestUserPermission(std::string_view name, PermissionCallback callback);
    static const std::vector<std::string>& PermissionRequests();

    // --- Test support
    // Back to the start-up state: default profile, no overrides, focus on, no listeners, no
    // quit request, no permission history; the device identifier is read afresh.
    static void ResetForTests();
};

}  // namespace engine
