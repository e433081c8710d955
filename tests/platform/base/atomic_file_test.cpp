/*
 * Exercises whole-file writes that replace the target in one step, bounded reads, and the clean-up
 * of leftover temporaries, all on real files in a fresh folder per test. The common rule is that a
 * reader finds either the old content or the new, whatever goes wrong in between. Failures are
 * provoked with folders in the way, missing permissions, a size limit and SIGKILL; the last two
 * run in forked children so that the test process itself is not affected. After most steps the
 * folder's listing is compared as well, because a stray temporary is a failure even when the
 * target is right.
 */
#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/crypto/crypto.h"
#include "temp_folder.h"

namespace Platform {
namespace {

// Sorted because the order of directory iteration is unspecified, while the tests compare whole
// lists.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Returns void because ASSERT_TRUE needs that. A failure leaves only this helper: the calling test
// is marked as failed but goes on.
void WriteOrFail(const std::filesystem::path& path, std::string_view bytes) {
  Status written = WriteFileAtomic(path, bytes);
  ASSERT_TRUE(written.ok()) << written.error();
}

// Uses EXPECT because it must return a value; a failed read gives an empty string after the
// failure is recorded.
std::string ReadOrFail(const std::filesystem::path& path) {
  Result<std::string> content = ReadFile(path);
  EXPECT_TRUE(content.ok()) << content.error();
  return content.ok() ? *content : std::string();
}

TEST(AtomicFileTest, WritesAndReadsBackExactBytesWithEitherDurability) {
  TempFolder folder;
  // The length is given because the literal starts with a zero byte and would otherwise become an
  // empty string. The bytes also catch text-mode newline changes and cutting at a terminator.
  const std::string binary("\0\xff\n\r\x80 end", 9);
  for (Durability durability : {Durability::Flush, Durability::NoFlush}) {
    // The same path serves both durabilities, so every write but the very first replaces an
    // existing file.
    const std::filesystem::path file = folder / "save.bin";
    for (const std::string& content :
         {binary, std::string(100000, 'x'), std::string("short"), std::string()}) {
      Status written = WriteFileAtomic(file, content, durability);
      ASSERT_TRUE(written.ok()) << written.error();
      EXPECT_EQ(ReadOrFail(file), content);  // A shorter version leaves no tail of the longer.
    }
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"save.bin"});
  }
}

TEST(AtomicFileTest, CreatesMissingParentFolders) {
  TempFolder folder;
  const std::filesystem::path file = folder / "profiles" / "slot 1" / "save.bin";
  WriteOrFail(file, "loot: 3");
  EXPECT_EQ(ReadOrFail(file), "loot: 3");
}

TEST(AtomicFileTest, AFileInPlaceOfTheFolderIsReportedWithItsPath) {
  TempFolder folder;
  WriteOrFail(folder / "profiles", "not a folder");
  // The parent "folder" is a regular file, so it can be neither created nor entered. The error
  // must name that path, and the file must survive.
  Status written = WriteFileAtomic(folder / "profiles" / "save.bin", "x");
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().find((folder / "profiles").string()), std::string::npos)
      << written.error();
  EXPECT_EQ(ReadOrFail(folder / "profiles"), "not a folder");
}

TEST(AtomicFileTest, FailedRenameLeavesTheTargetAndNoTemporary) {
  TempFolder folder;
  const std::filesystem::path target = folder / "save.bin";
  std::filesystem::create_directory(target);  // A folder cannot be replaced by a file.
  // Makes the target a folder that is not empty, so deleting the target to make room for the new
  // file would show up below.
  std::filesystem::create_directory(target / "keep");

  Status written = WriteFileAtomic(target, "new");
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().find(target.string()), std::string::npos) << written.error();
  EXPECT_TRUE(std::filesystem::is_directory(target / "keep"));
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"save.bin"});
}

// A file size limit makes write() fail part-way, even for root, like a full disk would.
TEST(AtomicFileTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
  TempFolder folder;
  const std::filesystem::path target = folder / "save.bin";
  WriteOrFail(target, "old save");

  // The size limit holds for a whole process, so the write happens in a child. The pipe carries
  // the error text back, since the child's memory is not shared.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    // 16 KiB is less than the 64 KiB written below, so the write breaks off part-way. With SIGXFSZ
    // ignored, write() fails with an error instead of the signal killing the child.
    const rlimit limit{16 * 1024, 16 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The child reports by pipe and exit code and leaves through _exit, which skips the exit
    // handlers and output buffers it inherited from the test program.
    Status written = WriteFileAtomic(target, std::string(64 * 1024, 'n'));
    (void)!::write(pipeEnds[1], written.error().data(), written.error().size());
    ::_exit(written.ok() ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string message;
  char buffer[512];
  // Reads until the child's end of the pipe closes. That end comes only because the parent closed
  // its own copy of the write end first; otherwise this loop would wait for ever.
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    message.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the write did not fail";
  EXPECT_NE(message.find(target.string()), std::string::npos) << message;
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
  EXPECT_EQ(ReadOrFail(target), "old save");
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"save.bin"});
}

TEST(AtomicFileTest, UnwritableFolderLeavesTheOldFile) {
  TempFolder folder;
  const std::filesystem::path target = folder / "save.bin";
  WriteOrFail(target, "old save");
  ::chmod(folder.path().c_str(), 0555);
  // Root may write in spite of mode 0555, and then the failure cannot be provoked. The mode is
  // restored before skipping so that the folder can be removed.
  if (::access(folder.path().c_str(), W_OK) == 0) {
    ::chmod(folder.path().c_str(), 0755);
    GTEST_SKIP() << "running with rights that ignore folder permissions";
  }
  // A new temporary cannot be created in a read-only folder. The permissions are put back right
  // after this call, before any assertion can leave the test early.
  Status written = WriteFileAtomic(target, "new save");
  ::chmod(folder.path().c_str(), 0755);

  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().find(target.string()), std::string::npos) << written.error();
  EXPECT_NE(written.error().find("Permission denied"), std::string::npos) << written.error();
  EXPECT_EQ(ReadOrFail(target), "old save");
}

TEST(AtomicFileTest, ReadFileNamesThePathAndReason) {
  TempFolder folder;
  Result<std::string> missing = ReadFile(folder / "absent.bin");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find((folder / "absent.bin").string()), std::string::npos);
  EXPECT_NE(missing.error().find("No such file or directory"), std::string::npos)
      << missing.error();

  // A folder must give an error, not empty content.
  Result<std::string> folderRead = ReadFile(folder.path());
  ASSERT_FALSE(folderRead.ok());
  EXPECT_NE(folderRead.error().find("Is a directory"), std::string::npos) << folderRead.error();
}

TEST(AtomicFileTest, ReadFileRefusesFilesAboveItsLimit) {
  TempFolder folder;
  const std::filesystem::path file = folder / "save.bin";
  WriteOrFail(file, std::string(100000, 'x'));  // more than one read buffer
  struct Case {
    std::size_t limit;
    bool read;
  };
  // The limit is inclusive: 100000 bytes pass at 100000 and fail at 99999. A limit of 0 means zero
  // bytes, not "no limit".
  for (const Case& c : {Case{100000, true}, Case{99999, false}, Case{0, false}}) {
    Result<std::string> content = ReadFile(file, c.limit);
    ASSERT_EQ(content.ok(), c.read) << c.limit;
    if (c.read) {
      EXPECT_EQ(content->size(), 100000u);
    } else {
      EXPECT_EQ(content.error(),
                "'" + file.string() + "' is larger than " + std::to_string(c.limit) + " bytes");
    }
  }
  // A file whose size the system reports as 0 is still bounded while it is read.
  Result<std::string> status = ReadFile("/proc/self/status", 10);
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.error().find("is larger than 10 bytes"), std::string::npos) << status.error();
  WriteOrFail(file, "");
  // An empty file is not larger than 0, so it passes even the smallest limit.
  EXPECT_EQ(ReadFile(file, 0).value(), "");
}

TEST(AtomicFileTest, RemoveStaleTemporariesDeletesOnlyTemporariesOfThatFile) {
  TempFolder folder;
  const std::filesystem::path target = folder / "save.bin";
  WriteOrFail(target, "save");
  // A temporary's name is the target's name, ".tmp.", a decimal process id, a dot and 16 lowercase
  // hex digits. Each name in the kept list breaks one part of that pattern.
  const std::vector<std::string> stale = {"save.bin.tmp.4242.0123456789abcdef",
                                          "save.bin.tmp.7.ffffffffffffffff"};
  const std::vector<std::string> kept = {
      "other.bin.tmp.4242.0123456789abcdef",  // Another file's temporary.
      "save.bin.tmp.backup",                  // A name the player chose.
      "save.bin.tmp.4242.0123456789abcde",    // Suffix too short.
      "save.bin.tmp..0123456789abcdef",       // No pid.
      "save.bin.tmp.42x.0123456789abcdef",    // Pid not a number.
      "save.bin.tmp.4242.0123456789ABCDEF",   // Not our digits.
      "xsave.bin.tmp.4242.0123456789abcdef",
  };
  for (const auto& name : stale) WriteOrFail(folder / name, "partial");
  for (const auto& name : kept) WriteOrFail(folder / name, "keep");

  Result<std::size_t> removed = RemoveStaleTemporaries(target);
  ASSERT_TRUE(removed.ok()) << removed.error();
  EXPECT_EQ(*removed, stale.size());
  // Everything in kept plus the target itself must remain; sorted to match what NamesIn returns.
  std::vector<std::string> expected = kept;
  expected.push_back("save.bin");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesIn(folder.path()), expected);

  // A folder that does not exist holds no leftovers, so this is a success with a count of 0, not
  // an error.
  Result<std::size_t> inMissingFolder = RemoveStaleTemporaries(folder / "none" / "save.bin");
  ASSERT_TRUE(inMissingFolder.ok()) << inMissingFolder.error();
  EXPECT_EQ(*inMissingFolder, 0u);
}

// A version whose trailer is the hash of its body, so any torn mix of versions is detected.
std::string MakeVersion(char fill, std::size_t size) {
  std::string body(size, fill);
  return body + "\n" + ToHex(Sha256(body));
}

// Kills a writer at random moments; after every kill the file must be one whole version.
TEST(AtomicFileTest, WriterKilledAtAnyMomentLeavesOneCompleteVersion) {
  TempFolder folder;
  const std::filesystem::path target = folder / "save.bin";
  // The versions differ in length as well as in fill, so a short version written over a long one
  // without cutting it would match neither.
  const std::string versionA = MakeVersion('A', 64 * 1024);
  const std::string versionB = MakeVersion('B', 48 * 1024);
  WriteOrFail(target, versionA);

  // A fixed seed repeats the same delays in each run, though the moment a kill lands still depends
  // on scheduling.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicroseconds(200, 3000);
  int seenA = 0;
  int seenB = 0;
  for (int iteration = 0; iteration < 200; ++iteration) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // Never outlive a failed test.
      ::close(pipeEnds[0]);
      // Without fsync: a killed process loses nothing it has written, so atomicity is the
      // same, and many more writes happen before the kill.
      for (long count = 0;; ++count) {
        // Starts with B, since the file first holds A, and then alternates, so a kill can land in
        // a change in either direction. A failed write ends the child with code 1, which the
        // parent tells apart from a kill.
        if (!WriteFileAtomic(target, count % 2 == 0 ? versionB : versionA, Durability::NoFlush)
                 .ok()) {
          ::_exit(1);
        }
        if (count == 0) {
          (void)!::write(pipeEnds[1], "w", 1);  // Tell the parent writing is under way.
          ::close(pipeEnds[1]);
        }
      }
    }
    ::close(pipeEnds[1]);
    char note = 0;
    // Blocks until the child's first write is complete. If the child fails before that, its end of
    // the pipe closes and read returns 0, so the parent does not hang.
    const bool wroteOnce = ::read(pipeEnds[0], &note, 1) == 1;
    ::close(pipeEnds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    ASSERT_TRUE(wroteOnce) << "the writer failed before its first write";
    // The writer loops without end, so death by SIGKILL is the only proper outcome; a normal exit
    // means that a write failed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself: a write failed";
    const std::string content = ReadOrFail(target);
    // Compared with both versions in full, so a single wrong, missing or extra byte counts as
    // torn.
    ASSERT_TRUE(content == versionA || content == versionB)
        << "torn file after kill " << iteration << ": " << content.size() << " bytes";
    // The conditional picks which counter to increment. The split between the two depends on
    // timing, so it is printed but not checked.
    ++(content == versionA ? seenA : seenB);
  }
  std::cout << "After 200 kills the file held version A " << seenA << " times, B " << seenB
            << " times\n";

  // Leftovers are temporaries of the target only, and RemoveStaleTemporaries takes them all.
  std::vector<std::string> names = NamesIn(folder.path());
  // A killed writer cannot clean up after itself, so temporaries may pile up over the rounds.
  // Their number cannot be foreseen; it is counted here and compared with what the clean-up
  // reports.
  std::size_t temporaries = 0;
  for (const std::string& name : names) {
    if (name == "save.bin") continue;
    EXPECT_TRUE(name.starts_with("save.bin.tmp.")) << name;
    ++temporaries;
  }
  Result<std::size_t> removed = RemoveStaleTemporaries(target);
  ASSERT_TRUE(removed.ok()) << removed.error();
  EXPECT_EQ(*removed, temporaries);
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"save.bin"});
  // Read once more after the clean-up, which must not touch the target itself.
  const std::string content = ReadOrFail(target);
  EXPECT_TRUE(content == versionA || content == versionB);
}

}  // namespace
}  // namespace Platform
