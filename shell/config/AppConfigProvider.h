#pragma once
// Reads the shipped configuration resource when it is created and keeps it.
#include <string_view>

#include "shell/config/AppStatic.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/config/LinkText.h"

namespace shell {

class AppConfigProvider final : public IAppConfigProvider {
    static constexpr LinkText RESOURCE_PATH_TEXT = LinkText("AppConfig/").Append(AppStatic::UniqueAppId);

public:
    // "AppConfig/com.quillfable.pavlette", a resource path without extension.
    static constexpr std::string_view RESOURCE_PATH = RESOURCE_PATH_TEXT.View();

    // Throws std::runtime_error naming the resource when it is missing or malformed, so that
    // the container's installation fails instead of the game starting without ad settings.
    AppConfigProvider();

    const shell::AppConfig& AppConfig() const override { return _config; }

private:
    shell::AppConfig _config;
};

}  // namespace shell
