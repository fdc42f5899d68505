#include "engine/platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceProfiles.h"
#include "engine/platform/internal/SystemFacts.h"
#include "engine/platform/internal/UrlLauncher.h"

namespace engine {
namespace {

constexpr const char* ENGINE_VERSION = "0.1.0";

std::vector<std::string>& Opened() {
    static std::vector<std::string> urls;
    return urls;
}
std::filesystem::path& DataPath() {
    static std::filesystem::path path;
    return path;
}
ProductInfo& Product() {
    static ProductInfo product;
    return product;
}
bool& OpenEnabled() {
    static bool enabled = true;
    return enabled;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The schemes OpenURL may hand to the system; shell code adds the stores' from any thread.
class SchemeSet {
public:
    bool Contains(const std::string& scheme) {
        std::lock_guard lock(_mutex);
        return _schemes.count(scheme) > 0;
    }
    void Add(std::string scheme) {
        std::lock_guard lock(_mutex);
        _schemes.insert(std::move(scheme));
    }

private:
    std::mutex _mutex;
    std::set<std::string> _schemes = {"https", "http"};
};

std::mutex& UrlHandlerMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& UrlHandlerProgram() {
    static std::string program = "xdg-open";
    return program;
}
std::string UrlHandler() {
    std::lock_guard lock(UrlHandlerMutex());
    return UrlHandlerProgram();
}

SchemeSet& AllowedSchemes() {
    static SchemeSet schemes;
    return schemes;
}

// The scheme of `url` in lower case, or empty when it does not start with one ("--help", a path)
// or holds control characters or spaces, which no link of ours does.
std::string UrlScheme(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return {};
    std::size_t colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos) return {};
    std::string_view scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    return Lower(scheme);
}

struct PlatformState {
    bool quitRequested = false;
    std::optional<DeviceProfile> profile;  // chosen on first use
    std::optional<NetworkReachability> reachabilityOverride;
    std::string warnedReachabilityValue;  // so a bad setting is reported once, not every poll
    bool hasFocus = true;
    std::vector<std::pair<int, Platform::FocusListener>> focusListeners;
    int nextListenerId = 1;
    std::optional<std::string> localeOverride;
    std::set<std::string> grantedOnRequest;
    std::vector<std::string> permissionRequests;
    std::optional<std::string> deviceId;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

DeviceProfile StartProfile() {
    const char* chosen = std::getenv("PAVLETTE_DEVICE_PROFILE");
    if (chosen && *chosen) {
        if (auto profile = DeviceProfiles::Find(chosen)) return *profile;
        Log::Warning("Unknown device profile: " + LogText::Quote(chosen));
    }
    return DeviceProfiles::Default();
}

const DeviceProfile& Profile() {
    PlatformState& state = State();
    if (!state.profile) state.profile = StartProfile();
    return *state.profile;
}

bool IsStoragePermission(std::string_view name) {
    return name == Platform::WRITE_EXTERNAL_STORAGE || name == Platform::READ_EXTERNAL_STORAGE;
}

}  // namespace

// --- Application

void Platform::Quit() {
    State().quitRequested = true;
}
bool Platform::QuitRequested() {
    return State().quitRequested;
}
void Platform::SetProductInfo(ProductInfo info) {
    Product() = std::move(info);
}
std::string Platform::ProductName() {
    return Product().productName;
}
std::string Platform::CompanyName() {
    return Product().companyName;
}
std::string Platform::Version() {
    return Product().version;
}
std::string Platform::EngineVersion() {
    return ENGINE_VERSION;
}
std::string Platform::Identifier() {
    return Product().identifier;
}

// --- URL and data folder

bool Platform::OpenURL(const std::string& url) {
    std::string scheme = UrlScheme(url);
    if (scheme.empty()) {
        Log::Error("Refused to open \"" + LogText::Quote(url) + "\": not a URL");
        return false;
    }
    if (!AllowedSchemes().Contains(scheme)) {
        Log::Error("Refused to open \"" + LogText::Quote(url) + "\": the scheme '" + scheme + "' is not allowed");
        return false;
    }
    Opened().push_back(url);
    if (!OpenEnabled()) return true;
    return internal::LaunchUrl(url, UrlHandler());
}

void Platform::AllowUrlScheme(std::string_view scheme) {
    AllowedSchemes().Add(Lower(scheme));
}

const std::vector<std::string>& Platform::OpenedUrls() {
    return Opened();
}
void Platform::ClearOpenedUrls() {
    Opened().clear();
}
void Platform::SetOpenUrlEnabled(bool enabled) {
    OpenEnabled() = enabled;
}
void Platform::SetUrlHandler(const std::string& program) {
    std::lock_guard lock(UrlHandlerMutex());
    UrlHandlerProgram() = program.empty() ? "xdg-open" : program;
}

std::filesystem::path Platform::PersistentDataPath() {
    std::filesystem::path& path = DataPath();
    if (path.empty()) {
        if (const char* env = std::getenv("PAVLETTE_DATA_DIR"); env && *env) {
            path = env;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            path = std::filesystem::path(xdg) / Product().companyName / Product().productName;
        } else {
            const char* home = std::getenv("HOME");
            path = std::filesystem::path(home ? home : ".") / ".local" / "share" / Product().companyName /
                   Product().productName;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
}

void Platform::SetPersistentDataPath(const std::filesystem::path& path) {
    DataPath() = path;
}

// --- Device profile and screen

bool Platform::SetDeviceProfile(std::string_view name) {
    std::optional<DeviceProfile> profile = DeviceProfiles::Find(name);
    if (!profile) {
        Log::Warning("Unknown device profile: " + LogText::Quote(name));
        return false;
    }
    return SetDeviceProfile(*profile);
}

bool Platform::SetDeviceProfile(const DeviceProfile& profile) {
    if (std::string reason = DeviceProfiles::Validate(profile); !reason.empty()) {
        Log::Error("Device profile '" + profile.name + "' rejected: " + reason);
        return false;
    }
    PlatformState& state = State();
    state.profile = profile;
    // Another device has not been asked anything yet.
    state.grantedOnRequest.clear();
    return true;
}

const DeviceProfile& Platform::ActiveDeviceProfile() {
    return Profile();
}
int Platform::ScreenWidth() {
    return Profile().screenWidth;
}
int Platform::ScreenHeight() {
    return Profile().screenHeight;
}
float Platform::Dpi() {
    return Profile().dpi;
}

Rect Platform::SafeArea() {
    const DeviceProfile& p = Profile();
    return Rect(static_cast<float>(p.insetLeft), static_cast<float>(p.insetBottom),
                static_cast<float>(p.screenWidth - p.insetLeft - p.insetRight),
                static_cast<float>(p.screenHeight - p.insetTop - p.insetBottom));
}

ScreenOrientation Platform::Orientation() {
    return Profile().orientation;
}
int Platform::AndroidApiLevel() {
    return Profile().androidApiLevel;
}
bool Platform::IsMobilePlatform() {
    return Profile().mobile;
}

// --- Device

std::string Platform::DeviceUniqueIdentifier() {
    PlatformState& state = State();
    if (!state.deviceId) {
        state.deviceId = SystemFacts::DeviceId({"/etc/machine-id", "/var/lib/dbus/machine-id"},
                                               PersistentDataPath() / "device_id", Identifier());
    }
    return *state.deviceId;
}

std::string Platform::DeviceModel() {
    const std::string& model = Profile().model;
    return model.empty() ? SystemFacts::DeviceModel() : model;
}

std::string Platform::DeviceName() {
    return SystemFacts::DeviceName();
}

DeviceType Platform::GetDeviceType() {
    return Profile().mobile ? DeviceType::Handheld : DeviceType::Desktop;
}

std::string Platform::OperatingSystem() {
    return SystemFacts::OperatingSystem();
}
float Platform::BatteryLevel() {
    return SystemFacts::ReadBattery("/sys/class/power_supply").level;
}
BatteryStatus Platform::GetBatteryStatus() {
    return SystemFacts::ReadBattery("/sys/class/power_supply").status;
}
int Platform::ProcessorCount() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}
int Platform::ProcessorFrequency() {
    return SystemFacts::ProcessorFrequencyMHz();
}

// --- Network

NetworkReachability Platform::InternetReachability() {
    PlatformState& state = State();
    if (state.reachabilityOverride) return *state.reachabilityOverride;
    if (const char* env = std::getenv("PAVLETTE_REACHABILITY"); env && *env) {
        if (auto simulated = SystemFacts::ParseReachability(env)) return *simulated;
        if (state.warnedReachabilityValue != env) {
            state.warnedReachabilityValue = env;
            Log::Warning("PAVLETTE_REACHABILITY: unknown value '" + LogText::Quote(env) +
                         "' (expected none, carrier or lan); using the real network state");
        }
    }
    return SystemFacts::DetectReachability();
}

void Platform::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    State().reachabilityOverride = reachability;
}

// --- Focus

void Platform::SetFocus(bool hasFocus) {
    PlatformState& state = State();
    if (state.hasFocus == hasFocus) return;
    state.hasFocus = hasFocus;
    // Listeners may add or remove listeners while they are told; work on a copy and skip
    // the ones removed meanwhile.
    const auto listeners = state.focusListeners;
    for (const auto& [id, listener] : listeners) {
        // A listener changed the focus again: the later change has told everyone already.
        if (state.hasFocus != hasFocus) break;
        const bool stillListening = std::any_of(state.focusListeners.begin(), state.focusListeners.end(),
                                                [id = id](const auto& entry) { return entry.first == id; });
        if (stillListening) listener(hasFocus);
    }
}

bool Platform::HasFocus() {
    return State().hasFocus;
}

int Platform::AddFocusListener(FocusListener listener) {
    if (!listener) return 0;
    PlatformState& state = State();
    const int id = state.nextListenerId++;
    state.focusListeners.emplace_back(id, std::move(listener));
    return id;
}

void Platform::RemoveFocusListener(int id) {
    auto& listeners = State().focusListeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

// --- Language

std::string Platform::SystemLocale() {
    const auto& localeOverride = State().localeOverride;
    return localeOverride ? SystemFacts::NormalizeLocale(*localeOverride)
                          : SystemFacts::LocaleFromEnvironment();
}

std::string Platform::SystemLanguageCode() {
    return SystemFacts::LanguageCode(SystemLocale());
}
std::string Platform::SystemLanguage() {
    return SystemFacts::LanguageName(SystemLanguageCode());
}
void Platform::SetSystemLanguageOverride(std::optional<std::string> locale) {
    State().localeOverride = std::move(locale);
}

// --- Runtime permissions

bool Platform::HasUserAuthorizedPermission(std::string_view name) {
    if (!IsStoragePermission(name)) return true;
    switch (Profile().storagePermission) {
        case PermissionState::Granted:
            return true;
        case PermissionState::Denied:
            return false;
        case PermissionState::Ask:
            return State().grantedOnRequest.contains(std::string(name));
    }
    return false;
}

void Platform::RequestUserPermission(std::string_view name, PermissionCallback callback) {
    PlatformState& state = State();
    state.permissionRequests.emplace_back(name);
    bool granted = HasUserAuthorizedPermission(name);
    if (!granted && IsStoragePermission(name) && Profile().storagePermission == PermissionState::Ask) {
        state.grantedOnRequest.emplace(name);
        granted = true;
    }
    if (callback) callback(granted);
}

const std::vector<std::string>& Platform::PermissionRequests() {
    return State().permissionRequests;
}

// --- Test support

void Platform::ResetForTests() {
    // Ids keep counting, so a stale id from an earlier test cannot remove a new listener.
    const int nextListenerId = State().nextListenerId;
    State() = PlatformState{};
    State().nextListenerId = nextListenerId;
}

}  // namespace engine
