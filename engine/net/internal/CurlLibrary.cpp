/*
 * Opens libcurl with dlopen, looks up every function in the header's list and keeps one instance
 * for the process. Process() makes it once and then runs curl's global init; a failure in either
 * step ends up in _error, which Loaded() reads.
 */
#include "engine/net/internal/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <utility>

#include "engine/log/Log.h"

namespace engine::internal {
namespace {

std::string& ProcessFile() {
    static std::string file = CurlLibrary::LIBRARY_FILE;
    return file;
}

}  // namespace

CurlLibrary::CurlLibrary(const std::string& file) {
    // Local: nothing else in the process resolves symbols through it.
    _handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        // dlerror() may return null, and building a string from null is undefined.
        const char* reason = dlerror();
        _error = "cannot load " + file + ": " + (reason ? reason : "unknown reason");
        return;
    }
    // Gathers all missing names instead of stopping at the first, giving for example "libcurl.so.4
    // lacks curl_multi_poll, curl_multi_wakeup".
    std::string missing;
#define PAVLETTE_CURL_LOAD(member, symbol)                                                    \
    member = reinterpret_cast<decltype(member)>(dlsym(_handle, #symbol));                     \
    if (!member) missing += std::string(missing.empty() ? "" : ", ") + #symbol;
    PAVLETTE_CURL_FUNCTIONS(PAVLETTE_CURL_LOAD)
#undef PAVLETTE_CURL_LOAD
    if (!missing.empty()) _error = file + " lacks " + missing;
}

CurlLibrary::~CurlLibrary() {
    // The handle is null when dlopen failed, but stays open when only symbols were missing.
    if (_handle) dlclose(_handle);
}

void CurlLibrary::SetFileForProcess(std::string file) {
    ProcessFile() = std::move(file);
}

const CurlLibrary& CurlLibrary::Process() {
    // Never unloaded: the request worker and curl's own threads may run until the process ends.
    static CurlLibrary* library = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        library = new CurlLibrary(ProcessFile());
        // Global init is called through the table, so the pointers must be there first.
        if (library->Loaded()) {
            const CURLcode rc = library->globalInit(CURL_GLOBAL_DEFAULT);
            if (rc != CURLE_OK)
                library->_error = std::string("curl could not be initialised: ") + library->easyStrerror(rc);
        }
        if (!library->Loaded())
            Log::Error("WebRequest: " + library->Error() + "; web requests end with a connection error");
    });
    return *library;
}

}  // namespace engine::internal
