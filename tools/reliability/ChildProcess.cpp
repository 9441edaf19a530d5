/*
 * Starts a program with fork and exec, polls it, and turns its raw wait status into an outcome. A
 * child is reaped once, by Running, Wait or the destructor, and `rawStatus_` then keeps its
 * status; from that moment its pid may belong to another process, so the status is checked before
 * a signal is sent. RunToEnd strings the steps together for callers that just want the result and
 * the output.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace reliability {

std::string ExitOutcome::Describe() const {
  // Tested first, because Wait kills a late child itself and the outcome would otherwise read as
  // killed by signal 9.
  if (timedOut) return "did not end in time";
  if (exited) return "exit " + std::to_string(status);
  return std::string("killed by signal ") + std::to_string(status) + " (" + strsignal(status) + ")";
}

std::optional<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                const std::vector<std::string>& args,
                                                const std::filesystem::path& stdoutFile,
                                                const std::filesystem::path& stderrFile,
                                                std::optional<long> fileSizeLimit) {
  // `argv` points into these strings, so the vector must be complete before the pointers are
  // taken: growing it would move them.
  std::vector<std::string> argv_storage;
  argv_storage.push_back(program.string());
  argv_storage.insert(argv_storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argv_storage) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    const int out = open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    if (err >= 0) dup2(err, STDERR_FILENO);
    if (fileSizeLimit) {
      // Writes past the limit then fail with EFBIG instead of killing the child.
      signal(SIGXFSZ, SIG_IGN);
      // Soft and hard limit are equal, so an unprivileged child cannot raise it again. The limit
      // and the ignored signal both survive exec.
      const rlimit limit{static_cast<rlim_t>(*fileSizeLimit), static_cast<rlim_t>(*fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // execv returns only on failure. _exit then leaves without flushing the stdio buffers
    // inherited from the parent, which would write their contents twice.
    execv(argv[0], argv.data());
    _exit(127);
  }
  return ChildProcess(pid);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_), rawStatus_(other.rawStatus_) {
  // Without this the moved-from object would kill the child in its destructor.
  other.pid_ = -1;
}

ChildProcess::~ChildProcess() {
  // The pid test matters: kill with -1 would signal every process the user may signal.
  if (pid_ > 0 && !rawStatus_) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

bool ChildProcess::Running() {
  if (rawStatus_) return false;
  int status = 0;
  // WNOHANG gives 0 while the child runs and its pid once it has ended, which also reaps it.
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == pid_) rawStatus_ = status;
  return !rawStatus_;
}

void ChildProcess::Kill(int signal) {
  if (Running()) kill(pid_, signal);
}

ExitOutcome ChildProcess::Wait(std::chrono::milliseconds timeout) {
  ExitOutcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Running()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      outcome.timedOut = true;
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
      rawStatus_ = status;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Both ways out of the loop have set `rawStatus_`. Exit 2 gives exited and 2; SIGKILL gives not
  // exited and 9.
  if (WIFEXITED(*rawStatus_)) {
    outcome.exited = true;
    outcome.status = WEXITSTATUS(*rawStatus_);
  } else if (WIFSIGNALED(*rawStatus_)) {
    outcome.status = WTERMSIG(*rawStatus_);
  }
  return outcome;
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

RunResult RunToEnd(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& scratchFolder, std::chrono::milliseconds timeout,
                   std::optional<long> fileSizeLimit) {
  // The names are fixed, so two runs must not share a scratch folder at the same time.
  const std::filesystem::path out = scratchFolder / "run.out";
  const std::filesystem::path err = scratchFolder / "run.err";
  std::error_code ec;
  // Start appends, so old output would mix with the new.
  std::filesystem::remove(out, ec);
  std::filesystem::remove(err, ec);
  RunResult result;
  std::optional<ChildProcess> child = ChildProcess::Start(program, args, out, err, fileSizeLimit);
  if (!child) {
    result.outcome.status = 127;
    result.outcome.exited = true;
    result.err = "cannot start " + program.string();
    return result;
  }
  result.outcome = child->Wait(timeout);
  result.out = ReadWholeFile(out);
  result.err = ReadWholeFile(err);
  return result;
}

}  // namespace reliability
