#pragma once
// Information, warning and error lines with fixed texts; tests capture them with LogCapture.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Trace };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// Callable from any thread; sinks run under the log's lock, so they must not log themselves.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Development trace: compiled to nothing in a release build.
    static void Trace(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Console output (stderr) is on by default; tests turn it off to keep their output readable.
    static void SetConsoleEnabled(bool enabled);
    static bool TraceEnabled();
};

// Records every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view exactText) const;
    bool ContainsSubstring(LogLevel level, std::string_view part) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
    int _sinkId = 0;
};

}  // namespace engine
