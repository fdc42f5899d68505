/*
 * Wraps dlopen and dlsym so that failures gather in one error text and the caller goes on with
 * null functions.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const std::string& file) : _file(file) {
    _handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        // dlerror clears its message when read, so one call has to serve both uses.
        const char* reason = dlerror();
        _error = "cannot load " + file + ": " + (reason ? reason : "unknown reason");
    }
}

SharedLibrary::~SharedLibrary() {
    if (_handle) dlclose(_handle);
}

void* SharedLibrary::Find(const char* symbol) {
    if (!_handle) return nullptr;
    void* found = dlsym(_handle, symbol);
    if (!found) {
        _missing += (_missing.empty() ? "" : ", ") + std::string(symbol);
        _error = _file + " lacks " + _missing;
    }
    return found;
}

}  // namespace engine
