/*
 * Sends each message through Write, which counts it, echoes it and passes it to the sinks. One
 * mutex guards all shared state, but the sinks run after it is released. LogCapture is such a
 * sink, registered for as long as the object lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSink = 1;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    LogCounts counts;
    std::vector<std::string> firstErrors;
};

// Built on first use, so static initializers elsewhere can already log.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // Sinks are copied under the lock and called outside it. The mutex is not recursive, so a sink
    // that logs or removes itself would otherwise deadlock.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        switch (level) {
            case LogLevel::Info:
                ++s.counts.info;
                break;
            case LogLevel::Warning:
                ++s.counts.warning;
                break;
            case LogLevel::Error:
                ++s.counts.error;
                if (s.firstErrors.size() < kKeptErrors) s.firstErrors.emplace_back(message);
                break;
        }
        // Relies on the enum order Info, Warning, Error: a lower bound of Warning hides only Info.
        if (s.echo && level >= s.echoLevel) {
            // The view need not end in a zero byte, so its length is passed explicitly.
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()),
                         message.data());
        }
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, message);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

// An unknown id removes nothing; ids count upwards and are not handed out again after a removal.
void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

void Log::SetEchoLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().echoLevel = level;
}

LogCounts Log::Counts() {
    std::lock_guard lock(State().mutex);
    return State().counts;
}

std::vector<std::string> Log::FirstErrors() {
    std::lock_guard lock(State().mutex);
    return State().firstErrors;
}

// Clears the kept error lines together with the counts, so both describe the same span. Sinks and
// echo settings stay.
void Log::ResetCounts() {
    std::lock_guard lock(State().mutex);
    State().counts = {};
    State().firstErrors.clear();
}

LogCapture::LogCapture() {
    // The sink holds this, which is why the class cannot be copied and the destructor must remove
    // the sink.
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& l : lines_) n += l.level == level;
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_)
        n += l.level == level && l.text.find(fragment) != std::string::npos;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
