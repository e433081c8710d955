#pragma once
// The captured log as tests compare it: one "[Info] text", "[Warning] text" or "[Error] text"
// per message, oldest first.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"

namespace Platform::Testing {

inline std::vector<std::string> LevelledLines(const MemorySink& log) {
  std::vector<std::string> lines;
  for (const LogLine& line : log.Lines()) {
    const char* level = line.level == LogLevel::Info      ? "[Info] "
                        : line.level == LogLevel::Warning ? "[Warning] "
                                                          : "[Error] ";
    lines.push_back(level + line.text);
  }
  return lines;
}

// How often exactly this line ("[Level] text") was written.
inline int CountLine(const MemorySink& log, std::string_view line) {
  const std::vector<std::string> lines = LevelledLines(log);
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace Platform::Testing
