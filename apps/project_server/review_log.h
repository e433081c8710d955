#pragma once
// The accepted reviews, one JSON object per line. Each line goes out in a single write under a
// lock and is on disk (fdatasync) before Append returns true, so an acknowledged review survives
// a kill or a power cut and lines never interleave. A line left unfinished by a crash was never
// acknowledged: it is cut off when the file is next opened.

#include <filesystem>
#include <mutex>
#include <string>

namespace ProjectServer {

class ReviewLog {
 public:
  explicit ReviewLog(std::filesystem::path file);
  ~ReviewLog();
  ReviewLog(const ReviewLog&) = delete;
  ReviewLog& operator=(const ReviewLog&) = delete;

  // Stores `line` (without its newline); false, with the file as it was, when it cannot.
  bool Append(const std::string& line);

 private:
  bool Open();
  bool DropUnfinishedLine();

  std::filesystem::path file_;
  std::mutex mutex_;  // one writer at a time: a line and its sync are never split
  int fd_ = -1;       // opened on the first review, so a refused one leaves no file behind
};

}  // namespace ProjectServer
