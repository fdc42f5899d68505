#pragma once
// Which addresses Platform::OpenURL hands to the system, and the record of what it opened.
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::internal {

class UrlOpener {
public:
    // False, with an error naming `url`, for text that is not a URL of an allowed scheme.
    bool Open(const std::string& url);
    // Any thread: shell code adds the stores' schemes from where it learns them.
    void AllowScheme(std::string_view scheme);
    const std::vector<std::string>& Opened() const { return _opened; }
    void ClearOpened() { _opened.clear(); }
    // Off: URLs are recorded and not launched.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // An empty name goes back to xdg-open.
    void SetHandler(const std::string& program);

private:
    std::string Handler();

    std::vector<std::string> _opened;
    bool _enabled = true;
    std::mutex _schemesMutex;
    std::set<std::string> _schemes = {"https", "http"};
    std::mutex _handlerMutex;
    std::string _handler = "xdg-open";
};

}  // namespace engine::internal
