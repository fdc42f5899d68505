#pragma once
#include "shell/config/AppConfig.h"

namespace shell {

// Source of the application configuration, read once per run.
class IAppConfigProvider {
public:
    virtual ~IAppConfigProvider() = default;
    // The same object on every call, valid for the provider's lifetime.
    virtual const shell::AppConfig& AppConfig() const = 0;
};

}  // namespace shell
