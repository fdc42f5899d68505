/*
 * Decides by its scheme whether an address may be opened, records it and hands it to LaunchUrl.
 * Open takes the lower-cased scheme from UrlScheme, looks it up in the set that AllowScheme
 * extends, and stops with an error line at the first check that fails. The schemes and the handler
 * name each have their own mutex, and neither is held during the launch.
 */
#include "engine/platform/internal/UrlOpener.h"

#include <cctype>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "engine/platform/internal/UrlLauncher.h"

namespace engine::internal {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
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

}  // namespace

bool UrlOpener::Open(const std::string& url) {
    std::string scheme = UrlScheme(url);
    if (scheme.empty()) {
        Log::Error("Refused to open \"" + LogText::Quote(url) + "\": not a URL");
        return false;
    }
    bool allowed = false;
    {
        std::lock_guard lock(_schemesMutex);
        allowed = _schemes.count(scheme) > 0;
    }
    if (!allowed) {
        Log::Error("Refused to open \"" + LogText::Quote(url) + "\": the scheme '" + scheme + "' is not allowed");
        return false;
    }
    // Recorded before the launch, so an address that is not launched, or whose launch fails, is in
    // the record too.
    _opened.push_back(url);
    if (!_enabled) return true;
    return LaunchUrl(url, Handler());
}

void UrlOpener::AllowScheme(std::string_view scheme) {
    std::lock_guard lock(_schemesMutex);
    // Lower-cased because Open looks up the lower-case form, and the set compares exactly.
    _schemes.insert(Lower(scheme));
}

void UrlOpener::SetHandler(const std::string& program) {
    std::lock_guard lock(_handlerMutex);
    _handler = program.empty() ? "xdg-open" : program;
}

std::string UrlOpener::Handler() {
    std::lock_guard lock(_handlerMutex);
    return _handler;
}

}  // namespace engine::internal
