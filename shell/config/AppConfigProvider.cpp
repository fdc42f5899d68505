/*
 * Loads and parses the configuration once, in the constructor's initializer, so the accessor only
 * hands out the stored result.
 */
#include "shell/config/AppConfigProvider.h"

#include <stdexcept>
#include <string>

#include "engine/resources/Resources.h"
#include "shell/config/AppConfigReader.h"

namespace shell {
namespace {

shell::AppConfig Load() {
    auto text = engine::Resources::LoadText(AppConfigProvider::RESOURCE_PATH);
    if (!text) {
        throw std::runtime_error(std::string(AppConfigProvider::RESOURCE_PATH) +
                                 ": configuration resource not found under " + engine::Resources::Root().string());
    }
    // Exceptions from Parse pass through unchanged, since the path given here already names the
    // resource in them.
    return AppConfigReader::Parse(*text, AppConfigProvider::RESOURCE_PATH);
}

}  // namespace

AppConfigProvider::AppConfigProvider() : _config(Load()) {}

}  // namespace shell
