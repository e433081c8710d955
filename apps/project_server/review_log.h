#pragma once
// The accepted reviews, one JSON object per line. One writer at a time appends whole lines and
// syncs them (fdatasync) before their Append calls return true, so an acknowledged review
// survives a kill or a power cut and lines never interleave. Lines that arrive while a sync is
// under way go out together in the next write and sync: a disk sync costs milliseconds, and one
// per review would cap the server at a few hundred reviews a second. A line left unfinished by a
// crash was never acknowledged: it is cut off when the file is next opened.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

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
  struct Pending {
    std::string line;
    bool done = false;
    bool stored = false;
  };

  // Appends the lines and syncs them; on failure the file is cut back to where it was.
  bool WriteAndSync(const std::vector<Pending*>& batch);
  bool Open();
  bool DropUnfinishedLine();

  std::filesystem::path file_;
  std::mutex mutex_;  // guards queue_ and writing_
  std::condition_variable written_;
  std::vector<Pending*> queue_;  // waiting for the next write
  bool writing_ = false;         // a caller is writing a batch; only it touches fd_
  int fd_ = -1;  // opened on the first review, so a refused one leaves no file behind
};

}  // namespace ProjectServer
