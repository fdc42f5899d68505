#pragma once
// A shared library opened at run time, for libraries the engine loads on first use instead of
// linking them (the start of a process then never pays for them or for what they bring in).
#include <string>

namespace engine {

class SharedLibrary {
public:
    // Opens `file` with its symbols resolved now and kept local: nothing else in the process
    // resolves symbols through it. Never unloads what it could not open.
    explicit SharedLibrary(const std::string& file);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Sets `function` to the library's `symbol`, or to null when the library or the symbol is
    // missing; a missing symbol is then named by Error().
    template <class Function>
    void Bind(Function*& function, const char* symbol) {
        function = reinterpret_cast<Function*>(Find(symbol));
    }

    // Empty while the file and every symbol bound so far were found; else names the file and why
    // ("cannot load FILE: REASON" or "FILE lacks SYMBOL, SYMBOL").
    const std::string& Error() const { return _error; }

private:
    void* Find(const char* symbol);

    std::string _file;
    void* _handle = nullptr;
    std::string _missing;
    std::string _error;
};

}  // namespace engine
