#include "platform/log/log.h"

#include <algorithm>
#include <cstdio>

namespace Platform {

Logger& Logger::Instance() {
  static Logger logger;
  return logger;
}

void Logger::AddSink(LogSink& sink) {
  sinks_.push_back(&sink);
}

void Logger::RemoveSink(LogSink& sink) {
  auto found = std::find(sinks_.rbegin(), sinks_.rend(), &sink);
  if (found == sinks_.rend()) return;
  if (writesRunning_ > 0) {
    *found = nullptr;  // A Write is walking the list: keep the indices stable.
  } else {
    sinks_.erase(std::next(found).base());
  }
}

void Logger::Write(LogLevel level, std::string_view text) {
  // Counts running writes even if a sink throws, so the list gets compacted afterwards.
  struct RunningWrite {
    Logger& logger;
    explicit RunningWrite(Logger& l) : logger(l) { ++logger.writesRunning_; }
    ~RunningWrite() {
      if (--logger.writesRunning_ == 0) std::erase(logger.sinks_, nullptr);
    }
  } running(*this);

  // Indices, not iterators: a sink may add sinks, which can reallocate the vector.
  const std::size_t count = sinks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (LogSink* sink = sinks_[i]) sink->Write(level, text);
  }
}

void ConsoleSink::Write(LogLevel, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void MemorySink::Write(LogLevel level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
}

bool MemorySink::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [text](const LogLine& line) {
    return line.text.find(text) != std::string::npos;
  });
}

ScopedLogSink::ScopedLogSink(LogSink& sink, Logger& logger) : sink_(sink), logger_(logger) {
  logger_.AddSink(sink_);
}

ScopedLogSink::~ScopedLogSink() {
  logger_.RemoveSink(sink_);
}

void LogInfo(std::string_view text) {
  Logger::Instance().Write(LogLevel::Info, text);
}
void LogWarning(std::string_view text) {
  Logger::Instance().Write(LogLevel::Warning, text);
}
void LogError(std::string_view text) {
  Logger::Instance().Write(LogLevel::Error, text);
}

}  // namespace Platform
