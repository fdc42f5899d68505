#include "engine/platform/Platform.h"

#include <utility>

#include "engine/platform/internal/ActiveProfile.h"
#include "engine/platform/internal/DataFolder.h"
#include "engine/platform/internal/DeviceFacts.h"
#include "engine/platform/internal/FocusState.h"
#include "engine/platform/internal/LocaleSettings.h"
#include "engine/platform/internal/NetworkState.h"
#include "engine/platform/internal/Permissions.h"
#include "engine/platform/internal/UrlOpener.h"

namespace engine {
namespace {

constexpr const char* ENGINE_VERSION = "0.1.0";

// What the platform knows, one part per topic, for the life of the process.
struct PlatformParts {
    // Kept by ResetForTests: given once at start-up, or the record a test reads.
    ProductInfo product;
    internal::UrlOpener urls;
    internal::DataFolder dataFolder;
    // Back to the start by ResetForTests.
    bool quitRequested = false;
    internal::ActiveProfile profile;
    internal::DeviceFacts device;
    internal::NetworkState network;
    internal::FocusState focus;
    internal::LocaleSettings language;
    internal::Permissions permissions;
};

PlatformParts& Parts() {
    static PlatformParts parts;
    return parts;
}

const DeviceProfile& Profile() {
    return Parts().profile.Get();
}

bool IsStoragePermission(std::string_view name) {
    return name == Platform::WRITE_EXTERNAL_STORAGE || name == Platform::READ_EXTERNAL_STORAGE;
}

}  // namespace

// --- Application

void Platform::Quit() {
    Parts().quitRequested = true;
}
bool Platform::QuitRequested() {
    return Parts().quitRequested;
}
void Platform::SetProductInfo(ProductInfo info) {
    Parts().product = std::move(info);
}
std::string Platform::ProductName() {
    return Parts().product.productName;
}
std::string Platform::CompanyName() {
    return Parts().product.companyName;
}
std::string Platform::Version() {
    return Parts().product.version;
}
std::string Platform::EngineVersion() {
    return ENGINE_VERSION;
}
std::string Platform::Identifier() {
    return Parts().product.identifier;
}

// --- URL and data folder

bool Platform::OpenURL(const std::string& url) {
    return Parts().urls.Open(url);
}
void Platform::AllowUrlScheme(std::string_view scheme) {
    Parts().urls.AllowScheme(scheme);
}
const std::vector<std::string>& Platform::OpenedUrls() {
    return Parts().urls.Opened();
}
void Platform::ClearOpenedUrls() {
    Parts().urls.ClearOpened();
}
void Platform::SetOpenUrlEnabled(bool enabled) {
    Parts().urls.SetEnabled(enabled);
}
void Platform::SetUrlHandler(const std::string& program) {
    Parts().urls.SetHandler(program);
}

std::filesystem::path Platform::PersistentDataPath() {
    return Parts().dataFolder.Get(Parts().product);
}
void Platform::SetPersistentDataPath(const std::filesystem::path& path) {
    Parts().dataFolder.Set(path);
}

// --- Device profile and screen

bool Platform::SetDeviceProfile(std::string_view name) {
    if (!Parts().profile.Choose(name)) return false;
    Parts().permissions.ForgetGrants();
    return true;
}
bool Platform::SetDeviceProfile(const DeviceProfile& profile) {
    if (!Parts().profile.Choose(profile)) return false;
    Parts().permissions.ForgetGrants();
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
    return Parts().profile.SafeArea();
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
    return Parts().device.UniqueIdentifier([] { return PersistentDataPath(); }, Identifier());
}
std::string Platform::DeviceModel() {
    return internal::DeviceFacts::Model(Profile());
}
std::string Platform::DeviceName() {
    return internal::DeviceFacts::Name();
}
DeviceType Platform::GetDeviceType() {
    return internal::DeviceFacts::Type(Profile());
}
std::string Platform::OperatingSystem() {
    return internal::DeviceFacts::OperatingSystem();
}
float Platform::BatteryLevel() {
    return internal::DeviceFacts::BatteryLevel();
}
BatteryStatus Platform::GetBatteryStatus() {
    return internal::DeviceFacts::GetBatteryStatus();
}
int Platform::ProcessorCount() {
    return internal::DeviceFacts::ProcessorCount();
}
int Platform::ProcessorFrequency() {
    return internal::DeviceFacts::ProcessorFrequency();
}

// --- Network

NetworkReachability Platform::InternetReachability() {
    return Parts().network.Reachability();
}
void Platform::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    Parts().network.SetOverride(reachability);
}

// --- Focus

void Platform::SetFocus(bool hasFocus) {
    Parts().focus.Set(hasFocus);
}
bool Platform::HasFocus() {
    return Parts().focus.Has();
}
int Platform::AddFocusListener(FocusListener listener) {
    return Parts().focus.AddListener(std::move(listener));
}
void Platform::RemoveFocusListener(int id) {
    Parts().focus.RemoveListener(id);
}

// --- Language

std::string Platform::SystemLocale() {
    return Parts().language.Locale();
}
std::string Platform::SystemLanguageCode() {
    return Parts().language.LanguageCode();
}
std::string Platform::SystemLanguage() {
    return Parts().language.Language();
}
void Platform::SetSystemLanguageOverride(std::optional<std::string> locale) {
    Parts().language.SetOverride(std::move(locale));
}

// --- Runtime permissions

bool Platform::HasUserAuthorizedPermission(std::string_view name) {
    return Parts().permissions.Has(name, IsStoragePermission(name), Profile().storagePermission);
}
void Platform::RequestUserPermission(std::string_view name, PermissionCallback callback) {
    Parts().permissions.Request(name, IsStoragePermission(name), Profile().storagePermission, callback);
}
const std::vector<std::string>& Platform::PermissionRequests() {
    return Parts().permissions.Requests();
}

// --- Test support

void Platform::ResetForTests() {
    PlatformParts& parts = Parts();
    parts.quitRequested = false;
    parts.profile = {};
    parts.device = {};
    parts.network = {};
    parts.focus.ResetKeepingIds();
    parts.language = {};
    parts.permissions = {};
}

}  // namespace engine
