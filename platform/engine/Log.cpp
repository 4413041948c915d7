/*
 * Sends each line to the console, if enabled and at least a warning, and then to the registered
 * sinks in the order they were added. LogRecorder is one such sink, which copies the lines into
 * its own list for later searching.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <iostream>

namespace engine {

std::string_view toString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

Log::Log() = default;

void Log::write(LogLevel level, std::string_view text) {
    if (consoleEnabled_ && level >= LogLevel::Warning) {
        std::cerr << '[' << toString(level) << "] " << text << '\n';
    }
    // Copy: a sink may remove itself while we iterate.
    auto sinks = sinks_;
    // A sink removed during this loop still receives the current line; one added during it starts
    // with the next.
    for (auto& [id, sink] : sinks) {
        sink(level, text);
    }
}

int Log::addSink(Sink sink) {
    // Ids count upward and are not reused, so an old id cannot remove a newer sink.
    int id = nextId_++;
    sinks_.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

LogRecorder::LogRecorder(Log& log)
    : log_(log), sinkId_(log.addSink([this](LogLevel level, std::string_view text) {
          lines_.push_back({level, std::string(text)});
      })) {}

LogRecorder::~LogRecorder() {
    // The sink holds a pointer to this recorder, so it must go first; the log must outlive the
    // recorder.
    log_.removeSink(sinkId_);
}

bool LogRecorder::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogRecorder::contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

int LogRecorder::count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

} // namespace engine
