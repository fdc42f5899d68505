/*
 * Opens libcurl through the SharedLibrary member, fills the header's table of function pointers
 * and keeps one instance for the whole process. Process() makes that instance once, and the file
 * name must be set before then, because later changes are not looked at.
 */
#include "engine/net/internal/CurlLibrary.h"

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

// The error text is taken after the last bind, and Loaded() judges by that text alone.
CurlLibrary::CurlLibrary(const std::string& file) : _library(file) {
#define PAVLETTE_CURL_BIND(member, symbol) _library.Bind(member, #symbol);
    PAVLETTE_CURL_FUNCTIONS(PAVLETTE_CURL_BIND)
#undef PAVLETTE_CURL_BIND
    _error = _library.Error();
}

CurlLibrary::~CurlLibrary() = default;

void CurlLibrary::SetFileForProcess(std::string file) {
    ProcessFile() = std::move(file);
}

const CurlLibrary& CurlLibrary::Process() {
    // Never unloaded: the request worker and curl's own threads may run until the process ends.
    static CurlLibrary* library = nullptr;
    static std::once_flag once;
    // A failed global init is stored as the load error, so Loaded() turns false and one log line
    // covers both cases.
    std::call_once(once, [] {
        library = new CurlLibrary(ProcessFile());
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
