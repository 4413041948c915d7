#pragma once
// The game's log: plain text lines at three levels, fanned out to any number of sinks. The console
// sink writes to standard error; tests attach a LogRecorder and read what was written.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view toString(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    Log();

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    int addSink(Sink sink);
    void removeSink(int id);

    // The console sink prints warnings and errors ("[warning] text").
    void setConsoleEnabled(bool on) { consoleEnabled_ = on; }

private:
    std::vector<std::pair<int, Sink>> sinks_;
    int nextId_ = 1;
    bool consoleEnabled_ = true;
};

// Keeps every line written while it lives; used by tests and by the QA runner.
class LogRecorder {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogRecorder(Log& log);
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    Log& log_;
    int sinkId_;
    std::vector<Line> lines_;
};

} // namespace engine
