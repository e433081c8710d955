/*
 * Replaces files by writing a temporary beside the target and renaming it over, reads files up to
 * a size limit, and clears temporaries that dead writers left. The write path runs in a fixed
 * order: write, flush, close, rename, flush the folder. TemporaryName and IsTemporaryOf are two
 * halves of one naming rule and must change together, or the clean-up misses leftovers or matches
 * other files.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>
#include <system_error>

namespace Platform {
namespace {

std::string ErrnoText(int error) {
  return std::generic_category().message(error);
}

Error FileError(std::string_view what, const std::filesystem::path& path, int error) {
  return Error{std::string(what) + " '" + path.string() + "': " + ErrnoText(error)};
}

// Closes the descriptor unless it was released; used on failure paths.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports the close error, which can be the first sign of a failed write.
  int Close() {
    int result = ::close(fd_);
    // Cleared even when close fails, so the destructor cannot close the same number again after
    // another open has reused it.
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

constexpr std::string_view kTemporaryMarker = ".tmp.";

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  // A bare name such as "save.json" has an empty parent path, which could be neither created nor
  // opened as a folder.
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string TemporaryName(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device device;
  // Each device() call gives 32 bits; two fill the 64 that the sixteen hex digits use up at 4 bits
  // apiece.
  std::uint64_t random = (std::uint64_t{device()} << 32) | device();
  std::string suffix(16, '0');
  for (char& digit : suffix) {
    digit = kHex[random & 0xF];
    random >>= 4;
  }
  return path.filename().string() + std::string(kTemporaryMarker) + std::to_string(::getpid()) +
         "." + suffix;
}

// True for names TemporaryName() gives for the target named `target`.
bool IsTemporaryOf(std::string_view name, std::string_view target) {
  const std::string prefix = std::string(target) + std::string(kTemporaryMarker);
  if (!name.starts_with(prefix)) return false;
  // For target "a.json", the name "a.json.tmp.41.0123456789abcdef" leaves "41.0123456789abcdef",
  // split below into pid "41" and sixteen hex digits. "a.json.tmp.bak" leaves "bak", which has no
  // dot, so such a file is never deleted.
  std::string_view rest = name.substr(prefix.size());
  const std::size_t dot = rest.find('.');
  // A dot at 0 means an empty pid, which all_of would accept because it holds for an empty range.
  if (dot == 0 || dot == std::string_view::npos) return false;
  const std::string_view pid = rest.substr(0, dot);
  const std::string_view random = rest.substr(dot + 1);
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  auto isHex = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); };
  return std::all_of(pid.begin(), pid.end(), isDigit) && random.size() == 16 &&
         std::all_of(random.begin(), random.end(), isHex);
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take only part of the bytes, so the loop drops what was written and goes on with
    // the rest. An interrupted call is repeated.
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// A rename changes the folder's entry, not the file's data, so it needs a sync of its own to
// survive power loss. Returns 0 or an errno value.
int SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return errno;
  // Some file systems cannot sync a folder; the rename is then as durable as they allow.
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP) return errno;
  return fd.Close();
}

}  // namespace

Status WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                       Durability durability) {
  const std::filesystem::path folder = FolderOf(path);
  std::error_code folderError;
  std::filesystem::create_directories(folder, folderError);
  if (folderError) {
    return Error{"Cannot create folder '" + folder.string() + "': " + folderError.message()};
  }

  // O_EXCL: never write into a file some other writer is using; retry with a new name.
  std::filesystem::path temporary;
  int fd = -1;
  int openError = 0;
  // Only a name collision earns another try, up to eight in all; another error, such as a missing
  // permission, ends the loop at once.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    // In the target's own folder, because rename cannot move a file across file systems.
    temporary = folder / TemporaryName(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    openError = fd < 0 ? errno : 0;
    if (openError != 0 && openError != EEXIST) break;
  }
  if (fd < 0) return FileError("Cannot create a temporary file to write", path, openError);
  FileDescriptor file(fd);

  // The error arrives as an argument, so it is fixed before close and unlink can overwrite errno.
  // The valid() check covers failures that come after the file was closed.
  auto fail = [&](std::string_view what, int error) -> Status {
    if (file.valid()) file.Close();
    ::unlink(temporary.c_str());
    return FileError(what, path, error);
  };

  if (int error = WriteAll(file.get(), bytes)) return fail("Cannot write", error);
  // Must come before the rename: otherwise the new name could reach the disk ahead of the data and
  // point at incomplete content after a power loss.
  if (durability == Durability::Flush && ::fsync(file.get()) != 0) {
    return fail("Cannot flush", errno);
  }
  // Closed before the rename too, so that a late write error still leaves the old target in place.
  if (int error = file.Close()) return fail("Cannot write", error);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("Cannot replace", errno);

  if (durability == Durability::Flush) {
    // The target already holds the new content here and the temporary's name is gone, so this
    // reports directly instead of going through fail.
    if (int error = SyncFolder(folder)) {
      return FileError("Replaced but could not flush the folder of", path, error);
    }
  }
  return {};
}

Result<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return FileError("Cannot open", path, errno);

  const auto tooLarge = [&] {
    return Error{"'" + path.string() + "' is larger than " + std::to_string(maxBytes) + " bytes"};
  };
  std::string content;
  struct stat info {};
  // An early refusal and a memory reservation only; when the size is unknown or 0, the loop below
  // enforces the limit by itself.
  if (::fstat(file.get(), &info) == 0 && info.st_size > 0) {
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
    content.reserve(static_cast<std::size_t>(info.st_size));
  }
  char buffer[64 * 1024];
  while (true) {
    ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return FileError("Cannot read", path, errno);
    }
    if (got == 0) break;
    // Also for files whose size the system does not know ahead, or that grow while read.
    if (static_cast<std::size_t>(got) > maxBytes - content.size()) return tooLarge();
    // The check above keeps content within maxBytes, so its subtraction never wraps. With a limit
    // of 100 and 90 bytes held, a read of 11 is refused.
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return content;
}

Result<std::size_t> RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path folder = FolderOf(path);
  const std::string target = path.filename().string();
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) {
    // No folder means no leftovers, which is normal before the first write.
    if (error == std::errc::no_such_file_or_directory) return std::size_t{0};
    return Error{"Cannot list folder '" + folder.string() + "': " + error.message()};
  }

  std::size_t removed = 0;
  while (entries != std::filesystem::directory_iterator()) {
    const std::filesystem::path candidate = entries->path();
    if (IsTemporaryOf(candidate.filename().string(), target)) {
      // remove gives false without an error when the file has already vanished, so only real
      // deletions are counted.
      if (std::filesystem::remove(candidate, error)) ++removed;
      if (error) return Error{"Cannot remove '" + candidate.string() + "': " + error.message()};
    }
    entries.increment(error);
    if (error) return Error{"Cannot list folder '" + folder.string() + "': " + error.message()};
  }
  return removed;
}

}  // namespace Platform
