/*
 * Spawns the game with its stdout on a pipe, cuts what arrives into lines, and hashes record text
 * for comparison with the game's own reports. A test constructs a Child, checks Started(), then
 * calls Line() repeatedly; after a nullopt, AtEnd() tells the end of the output from a timeout.
 * What the game wrote before Kill() stays in the pipe, so callers drain Line() before they call
 * Wait().
 */
#pragma once
// A storygame process that runs beside the test: its stdout is read line by
// line while it runs, and the test may kill it at any moment.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "EndToEndSupport.h"

namespace EndToEnd {

namespace fs = std::filesystem;

// The hash the game's --save-report prints (FNV-1a, 64 bits).
inline std::string SaveReportHash(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  // Unsigned, so that a byte above 127 is not sign-extended into the high bits of the hash.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  // 16 hex digits and the terminator; the zero padding keeps the width fixed, since tests cut
  // exactly 16 characters out of a report line.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

// stderr goes to `errFile`.
class Child {
 public:
  Child(const std::vector<std::string>& arguments, const fs::path& errFile) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argv{STORYGAME_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    // These pointers refer into argv's strings, so argv must stay unchanged until the spawn.
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    // Inherited SDL_ variables are dropped so that they cannot compete with the dummy drivers set
    // above.
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end open, read() would never report the end of the output.
    close(fds[1]);
    out_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (out_ >= 0) close(out_);
  }

  bool Started() const { return pid_ > 0; }
  // The next line of stdout; nullopt at the end of the output or after
  // `timeout` without one.
  std::optional<std::string> Line(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
      // Buffered lines go out first, even past the deadline or the end: a chunk "a\nb" yields "a",
      // and "b" waits for its newline.
      if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      if (eof_) return std::nullopt;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      // On a timeout or an interrupting signal the loop goes back to check the deadline.
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[4096];
      ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0)
        eof_ = true;
      else
        buffer_.append(chunk, static_cast<size_t>(n));
    }
  }
  bool AtEnd() const { return eof_ && buffer_.find('\n') == std::string::npos; }
  void Kill() { kill(pid_, SIGKILL); }
  int Wait() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the pid may be reused, so the destructor must not signal it.
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  bool eof_ = false;
};

}  // namespace EndToEnd
