#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

// Receives every message written to a Logger it is installed in.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Sends each message, exactly as given, to the installed sinks in installation order. The
// engine's log is Logger::Instance(); other instances exist only so tests can check the
// dispatch on their own. Main thread only. Sinks are not owned: remove a sink before it dies
// (ScopedLogSink does this).
class Logger {
 public:
  Logger() = default;
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  static Logger& Instance();

  void AddSink(LogSink& sink);
  // Removes the most recent installation of the sink; does nothing if it is not installed.
  void RemoveSink(LogSink& sink);

  // A sink may add or remove sinks while it handles a message: a removed sink gets nothing
  // more, an added one starts with the next message.
  void Write(LogLevel level, std::string_view text);

 private:
  // A null entry is a sink removed during Write; it is erased once no Write is running.
  std::vector<LogSink*> sinks_;
  int writesRunning_ = 0;
};

// Writes one line per message to standard output and flushes it; the game's log is read from
// there, so errors go there too.
class ConsoleSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override;
};

struct LogLine {
  LogLevel level;
  std::string text;
};

// Keeps every message it receives; for tests and in-game log views.
class MemorySink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override;

  const std::vector<LogLine>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  // True if some message contains `text`.
  bool Contains(std::string_view text) const;

 private:
  std::vector<LogLine> lines_;
};

// Installs a sink for the lifetime of this object.
class ScopedLogSink {
 public:
  explicit ScopedLogSink(LogSink& sink, Logger& logger = Logger::Instance());
  ~ScopedLogSink();
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  LogSink& sink_;
  Logger& logger_;
};

void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

}  // namespace Platform
