/*
 * Funnels the calls named after levels into Write, which prints the line to stderr and passes it
 * to the sinks in order of their ids, all under one process-wide mutex. LogCapture is itself such
 * a sink: it registers on construction, stores copies under its own mutex and answers queries from
 * them. The log's lock is thus taken before the capture's.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
};

// A function-local static is initialised on first use and thread-safely, so logging also works
// from other files' static initialisers.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "Warning: ";
        case LogLevel::Error: return "Error: ";
        case LogLevel::Trace: return "[trace] ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

// In a release build the caller still builds the text; testing TraceEnabled first avoids that
// cost.
void Log::Trace(std::string_view text) {
#ifndef PAVLETTE_RELEASE
    Write(LogLevel::Trace, text);
#else
    (void)text;
#endif
}

bool Log::TraceEnabled() {
#ifndef PAVLETTE_RELEASE
    return true;
#else
    return false;
#endif
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Held while the sinks run, and not recursive, so a sink must not add or remove sinks or
    // switch the console either.
    std::lock_guard lock(state.mutex);
    // The copy supplies the terminating NUL that fprintf needs and a string_view does not promise.
    LogLine line{level, std::string(text)};
    if (state.console) {
        std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
    }
    for (auto& [id, sink] : state.sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids start at 1 and are not handed out again after removal, so removing a sink twice cannot
    // hit a newer one.
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(id);
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

LogCapture::LogCapture() {
    _sinkId = Log::AddSink([this](const LogLine& line) {
        std::lock_guard lock(_mutex);
        _lines.push_back(line);
    });
}

// RemoveSink waits for the log's lock, so no call into this object is still running when its
// members are destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(_sinkId); }

// Returns a copy, which the caller can read while other threads go on logging.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const auto& l : _lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view exactText) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == exactText; });
}

bool LogCapture::ContainsSubstring(LogLevel level, std::string_view part) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(part) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace engine
