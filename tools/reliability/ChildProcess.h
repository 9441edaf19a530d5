#pragma once
// ChildProcess: runs `isles` (or any program) as a child with its output in files, so that the reliability
// drills can kill it at a moment of their choosing and read what it said. POSIX only, like the drills.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

struct ExitOutcome {
  bool exited = false;    // ended by itself (exit status in `status`)
  int status = 0;         // exit status, or the signal number when !exited
  bool timedOut = false;  // still running when the wait gave up; it was killed
  std::string Describe() const;
};

class ChildProcess {
 public:
  // Starts `program args...` with stdout and stderr appended to the two files. Fails only when fork fails.
  static std::optional<ChildProcess> Start(const std::filesystem::path& program,
                                           const std::vector<std::string>& args,
                                           const std::filesystem::path& stdoutFile,
                                           const std::filesystem::path& stderrFile,
                                           std::optional<long> fileSizeLimit = std::nullopt);
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ~ChildProcess();

  bool Running();
  int Pid() const { return pid_; }
  void Kill(int signal);
  // Waits for the end; past `timeout` the child is killed with SIGKILL and reported as timed out.
  ExitOutcome Wait(std::chrono::milliseconds timeout);

 private:
  explicit ChildProcess(int pid) : pid_(pid) {}
  int pid_ = -1;
  std::optional<int> rawStatus_;
};

// Runs the program to its end (or `timeout`) and returns how it ended, with its output read back.
struct RunResult {
  ExitOutcome outcome;
  std::string out;
  std::string err;
};
// `fileSizeLimit` makes every file the child writes stop growing at that size, as on a full disk.
RunResult RunToEnd(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& scratchFolder, std::chrono::milliseconds timeout,
                   std::optional<long> fileSizeLimit = std::nullopt);

std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace reliability
