#pragma once
// The engine's log: three levels, echoed to stderr, counted for run reports, and capturable
// in tests through LogCapture.
#include <fmt/core.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogCounts {
    int info = 0;
    int warning = 0;
    int error = 0;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
    }

    // Sinks see every line; the returned id removes the sink again.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Echo to stderr (on by default; tests and headless runs may turn it off).
    static void SetEcho(bool echo);
    // Lower bound of what is echoed (everything is still counted and sent to sinks).
    static void SetEchoLevel(LogLevel level);

    static LogCounts Counts();
    // The first error lines since the last reset, at most `kKeptErrors`.
    static std::vector<std::string> FirstErrors();
    static void ResetCounts();
    static constexpr std::size_t kKeptErrors = 20;
};

// Collects every line written while it lives; for tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    int Count(LogLevel level) const;
    // Lines at `level` whose text contains `fragment`.
    int Count(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sinkId_;
};

}  // namespace engine
