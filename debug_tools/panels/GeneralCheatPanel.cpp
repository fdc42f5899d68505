/*
 * Builds a plain-text report of application, device and screen facts and puts it into the panel's
 * text field. OnEnable starts the work: BuildAppInfo queries the platform layer, appends one line
 * per fact to a single string and returns it for display. BuildAppInfo is static and keeps nothing
 * between calls, so the text is a snapshot of the moment it ran. KillPrefs stands apart from that
 * path and touches neither the field nor the text.
 */
#include "debug_tools/panels/GeneralCheatPanel.h"

#include <fmt/format.h>

#include "debug_tools/CheatService.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "shell/config/AppStatic.h"

namespace debug_tools {

namespace {

std::string Bool(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void GeneralCheatPanel::Reflect(engine::ClassBuilder<GeneralCheatPanel>& b) {
    b.Field("_appInfo", &GeneralCheatPanel::_appInfo, engine::Private).Operation("KillPrefs", &GeneralCheatPanel::KillPrefs);
}

void GeneralCheatPanel::OnEnable() {
    // The text is rebuilt on each enable, so values such as battery level or orientation are
    // refreshed by closing and reopening the panel. With no field assigned, the report is not
    // built at all.
    if (_appInfo) _appInfo->SetText(BuildAppInfo());
}

void GeneralCheatPanel::KillPrefs() {
    engine::Preferences::DeleteAll();
}

std::string GeneralCheatPanel::BuildAppInfo() {
    using engine::Platform;
    // Read once, so the resolution and aspect ratio lines below describe the same size.
    const int width = Platform::ScreenWidth();
    const int height = Platform::ScreenHeight();
    std::string s;
    // Adds the line break itself; callers pass text without one, and an empty text gives a blank
    // separator line.
    auto line = [&s](const std::string& text) { s += text + "\n"; };
    line(">>>APPLICATION INFO:");
    line("AppId = " + std::string(shell::AppStatic::UniqueAppId));
    line("version = " + Platform::Version());
    line("oryxVersion =" + Platform::EngineVersion());
    line(fmt::format("systemLanguage = {0}", Platform::SystemLanguage()));
    // Only two names are possible here: a mobile platform prints Android, everything else
    // LinuxPlayer.
    line(fmt::format("OS = {0}", Platform::IsMobilePlatform() ? "Android" : "LinuxPlayer"));
    line("companyName = " + Platform::CompanyName());
    line("productName = " + Platform::ProductName());
    line(fmt::format("InternetActive = {0}", engine::ToString(Platform::InternetReachability())));
    // This platform keeps no build identifier, install mode or installing store.
    line("buildGUID = n/a");
    line(fmt::format("installMode = {0}", CheatService::IsDevelopmentBuild() ? "DeveloperBuild" : "Unknown"));
    line("installerName = n/a");
    line("");
    line(">>>SYSTEM INFO:");
    line(fmt::format("batteryLevel = {0}", Platform::BatteryLevel()));
    line(fmt::format("batteryStatus = {0}", engine::ToString(Platform::GetBatteryStatus())));
    line("deviceModel = " + Platform::DeviceModel());
    line(fmt::format("deviceType = {0}", engine::ToString(Platform::GetDeviceType())));
    line("deviceName = " + Platform::DeviceName());
    line("operatingSystem = " + Platform::OperatingSystem());
    line(fmt::format("processorCount = {0}", Platform::ProcessorCount()));
    // SDL's renderers take textures of any size.
    line(fmt::format("npotSupport = {0}", "Full"));
    line(fmt::format("processorFrequency = {0}", Platform::ProcessorFrequency()));
    line("deviceUniqueIdentifier = " + Platform::DeviceUniqueIdentifier());
    line("unsupportedIdentifier = n/a");
    line(fmt::format("Android SDK level = {0}", Platform::AndroidApiLevel()));
    line("");
    line(">>>VIDEO INFO:");
    line(fmt::format("ScreenResolution = {0}x{1}", width, height));
    // The cast avoids integer division: 1920x1080 gives about 1.78 instead of 1. A height of 0
    // prints a ratio of 0.
    line(fmt::format("AspectRatio = {0}", height > 0 ? static_cast<double>(width) / height : 0.0));
    line(fmt::format("ScreenOrientation = {0}", engine::ToString(Platform::Orientation())));
    // SDL textures have their first row at the top.
    line(fmt::format("graphicsUVStartsAtTop = {0}", Bool(true)));
    line("graphicsDeviceName = SDL2 renderer");
    line(fmt::format("graphicsDeviceType = {0}", "SDL2"));
    line(fmt::format("graphicsMemorySize = {0}", 0));
    line(fmt::format("graphicsDeviceID = {0}", 0));
    return s;
}

}  // namespace debug_tools
