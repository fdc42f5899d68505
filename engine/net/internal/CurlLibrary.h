#pragma once
// libcurl, opened at the first web request instead of being linked: a process that sends none
// never pays for loading it and the two dozen libraries it brings (about a tenth of a headless
// start). Only curl's headers are used at build time, for its types and constants; every function
// the engine calls comes from this table.
#include <curl/curl.h>

#include <string>

#include "engine/platform/SharedLibrary.h"

namespace engine::internal {

// Each entry: our member name, curl's symbol.
#define PAVLETTE_CURL_FUNCTIONS(X)                \
    X(globalInit, curl_global_init)               \
    X(freeMemory, curl_free)                      \
    X(easyInit, curl_easy_init)                   \
    X(easyCleanup, curl_easy_cleanup)             \
    X(easySetopt, curl_easy_setopt)               \
    X(easyGetinfo, curl_easy_getinfo)             \
    X(easyStrerror, curl_easy_strerror)           \
    X(slistAppend, curl_slist_append)             \
    X(slistFreeAll, curl_slist_free_all)          \
    X(multiInit, curl_multi_init)                 \
    X(multiCleanup, curl_multi_cleanup)           \
    X(multiAddHandle, curl_multi_add_handle)      \
    X(multiRemoveHandle, curl_multi_remove_handle) \
    X(multiPerform, curl_multi_perform)           \
    X(multiInfoRead, curl_multi_info_read)        \
    X(multiPoll, curl_multi_poll)                 \
    X(multiWakeup, curl_multi_wakeup)             \
    X(multiStrerror, curl_multi_strerror)         \
    X(url, curl_url)                              \
    X(urlSet, curl_url_set)                       \
    X(urlGet, curl_url_get)                       \
    X(urlCleanup, curl_url_cleanup)               \
    X(urlStrerror, curl_url_strerror)

class CurlLibrary {
public:
    static constexpr const char* LIBRARY_FILE = "libcurl.so.4";

    // The process's libcurl, loaded (and globally initialised) on the first call, from any thread.
    // When that fails, one error line says why and every later call gives the same answer.
    static const CurlLibrary& Process();
    // Which file Process() opens; only before its first call (tests use a missing one).
    static void SetFileForProcess(std::string file);

    // Opens `file`; Loaded() tells whether it and all of its functions are there.
    explicit CurlLibrary(const std::string& file);
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    bool Loaded() const { return _error.empty(); }
    // Why it is not loaded: names the file and the loader's reason.
    const std::string& Error() const { return _error; }

#define PAVLETTE_CURL_MEMBER(member, symbol) decltype(&::symbol) member = nullptr;
    PAVLETTE_CURL_FUNCTIONS(PAVLETTE_CURL_MEMBER)
#undef PAVLETTE_CURL_MEMBER

private:
    SharedLibrary _library;
    std::string _error;
};

}  // namespace engine::internal
