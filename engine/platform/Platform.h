#pragma once
// Application and device facts behind one class-wide facade.
#include <string>
#include <vector>

namespace engine {

class Platform {
public:
    // Opens a URL with the system's handler (store app or browser). Every URL is also recorded,
    // so tests can read what was opened; SetOpenUrlEnabled(false) records without launching.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    static void ClearOpenedUrls();
    static void SetOpenUrlEnabled(bool enabled);
};

}  // namespace engine
