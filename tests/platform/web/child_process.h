#pragma once
// A program of the build run as a person runs it, with its standard output read through a pipe
// and its standard error dropped.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace WebTesting {

class ChildProcess {
 public:
  // `arguments` starts with the program's path.
  explicit ChildProcess(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (spawned != 0) {
      pid_ = -1;
      throw std::runtime_error("cannot start " + arguments[0]);
    }
  }
  ~ChildProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(output_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line the program prints; empty when none comes within a few seconds.
  std::string ReadLine() {
    std::string line;
    char c = 0;
    while (line.size() < 200 && ReadByte(c) && c != '\n') line.push_back(c);
    return line;
  }

  // Everything the program prints until it ends, and its exit status (-1 when it does not end
  // within a few seconds of silence, or ends on a signal).
  struct Outcome {
    std::string output;
    int exitCode = -1;
  };
  Outcome Finish() {
    Outcome outcome;
    char c = 0;
    while (ReadByte(c)) outcome.output.push_back(c);
    if (silent_) ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    if (!silent_ && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    pid_ = -1;
    return outcome;
  }

 private:
  // False at the end of the output, or after a few seconds of silence.
  bool ReadByte(char& c) {
    pollfd ready{output_, POLLIN, 0};
    if (::poll(&ready, 1, 10000) <= 0) {
      silent_ = true;
      return false;
    }
    return ::read(output_, &c, 1) == 1;
  }

  pid_t pid_ = -1;
  bool silent_ = false;
  int output_ = -1;
};

}  // namespace WebTesting
