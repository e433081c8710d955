#include "apps/project_server/review_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

namespace ProjectServer {

namespace {

// Writes all of `data` at the end of the file, retrying short writes.
bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t written = ::write(fd, data.data() + done, data.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// A new file's name lives in its folder: sync the folder so the name survives a power cut too.
void SyncFolderOf(const std::filesystem::path& file) {
  const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

ReviewLog::ReviewLog(std::filesystem::path file) : file_(std::move(file)) {}

ReviewLog::~ReviewLog() {
  if (fd_ >= 0) ::close(fd_);
}

bool ReviewLog::Append(const std::string& line) {
  Pending pending{.line = line + '\n'};
  std::unique_lock lock(mutex_);
  queue_.push_back(&pending);
  while (!pending.done) {
    if (writing_) {
      written_.wait(lock);
      continue;
    }
    // No write under way: this caller writes everything queued so far, its own line included.
    writing_ = true;
    const std::vector<Pending*> batch = std::move(queue_);
    queue_.clear();
    lock.unlock();
    const bool stored = WriteAndSync(batch);
    lock.lock();
    for (Pending* written : batch) {
      written->stored = stored;
      written->done = true;
    }
    writing_ = false;
    written_.notify_all();
  }
  return pending.stored;
}

bool ReviewLog::WriteAndSync(const std::vector<Pending*>& batch) {
  if (fd_ < 0 && !Open()) return false;
  std::string lines;
  for (const Pending* pending : batch) lines += pending->line;
  const off_t end = ::lseek(fd_, 0, SEEK_END);
  if (end < 0) return false;
  if (!WriteAll(fd_, lines) || ::fdatasync(fd_) != 0) {
    // Undo a partial write so the next line does not run into it.
    if (::ftruncate(fd_, end) != 0) std::cerr << "Reviews file " << file_ << " left unfinished\n";
    return false;
  }
  return true;
}

bool ReviewLog::Open() {
  const bool existed = std::filesystem::exists(file_);
  fd_ = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    std::cerr << "Cannot open the reviews file " << file_ << "\n";
    return false;
  }
  if (!existed) SyncFolderOf(file_);
  if (!DropUnfinishedLine()) {
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

bool ReviewLog::DropUnfinishedLine() {
  struct stat status {};
  if (::fstat(fd_, &status) != 0) return false;
  off_t end = status.st_size;
  char last = '\n';
  if (end == 0 || ::pread(fd_, &last, 1, end - 1) != 1 || last == '\n') return true;
  // Back to just after the last newline, reading the tail a block at a time.
  off_t keep = 0;
  char block[4096];
  while (end > 0 && keep == 0) {
    const off_t start = end > off_t{sizeof block} ? end - off_t{sizeof block} : 0;
    const ssize_t got = ::pread(fd_, block, static_cast<std::size_t>(end - start), start);
    if (got != end - start) return false;
    for (ssize_t i = got - 1; i >= 0; --i) {
      if (block[i] == '\n') {
        keep = start + i + 1;
        break;
      }
    }
    end = start;
  }
  std::cerr << "Reviews file " << file_ << ": dropped an unfinished last line of "
            << status.st_size - keep << " bytes\n";
  return ::ftruncate(fd_, keep) == 0 && ::fdatasync(fd_) == 0;
}

}  // namespace ProjectServer
