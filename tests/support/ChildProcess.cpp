/*
 * Runs a program as a child through posix_spawn, with its stdout and stderr each on a pipe that a
 * reader thread drains into a string. The readers append under m_mutex and notify m_changed, which
 * WaitForOutput waits on. Wait polls waitpid and then joins both readers, so Out and Err hold
 * everything the child wrote once a status is known. Stop sends a signal and falls back to SIGKILL
 * when the child outlives the limit, and the destructor kills a child that was never reaped.
 * RunToEnd combines these for a program that is expected to finish.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// An inherited entry is dropped when any extra starts with its "NAME=" prefix, and the extras are
// then appended, so an extra "SSL_CERT_FILE=x" replaces the inherited value. For an entry without
// '=', find gives npos and npos + 1 wraps to 0, so the name is empty, every extra starts with it,
// and the entry is dropped whenever extras exist.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& added : extra) replaced = replaced || added.starts_with(name);
    if (!replaced) merged.push_back(text);
  }
  merged.insert(merged.end(), extra.begin(), extra.end());
  return merged;
}

// The pointers point into the strings themselves, followed by the null terminator that posix_spawn
// needs. They stay valid only while texts lives unchanged.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

int DecodeStatus(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  // A death by signal is reported as 128 plus the signal number, so SIGKILL (9) gives 137. Any
  // other state gives -1.
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& cwd,
                           const std::vector<std::string>& extraEnv) {
  int outPipe[2], errPipe[2];
  // Both pipes are close-on-exec. dup2 onto fd 1 and fd 2 gives the child its own copies without
  // that flag, so the child keeps only those two ends.
  if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  // argv is copied because posix_spawn takes non-const char pointers.
  std::vector<std::string> args = argv;
  std::vector<std::string> env = MergedEnvironment(extraEnv);
  const int spawned = ::posix_spawn(&m_pid, args[0].c_str(), &actions, nullptr,
                                    Pointers(args).data(), Pointers(env).data());
  // The parent closes its write ends so that each reader sees end of file once the child's copies
  // are closed.
  posix_spawn_file_actions_destroy(&actions);
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  if (spawned != 0) {
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(spawned));
  }
  // The readers start only after a successful spawn. Each reader owns its read end and closes it.
  m_outReader = std::thread([this, fd = outPipe[0]] { Collect(fd, m_out); });
  m_errReader = std::thread([this, fd = errPipe[0]] { Collect(fd, m_err); });
}

ChildProcess::~ChildProcess() {
  // A negative m_status means the child has not been reaped yet.
  if (m_status < 0) Stop(SIGKILL);
  if (m_outReader.joinable()) m_outReader.join();
  if (m_errReader.joinable()) m_errReader.join();
}

void ChildProcess::Collect(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is retried, while end of file or any other error ends the
    // reader.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    std::lock_guard lock(m_mutex);
    into.append(buffer, static_cast<std::size_t>(n));
    m_changed.notify_all();
  }
  ::close(fd);
  std::lock_guard lock(m_mutex);
  // Only the closing of stdout is recorded, because only WaitForOutput needs it.
  if (&into == &m_out) m_outClosed = true;
  m_changed.notify_all();
}

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
  std::unique_lock lock(m_mutex);
  // The wait ends early when the text appears or stdout closes. The second find tells the two
  // apart, so a closed stream without the text gives false.
  return m_changed.wait_for(lock, limit, [&] {
    return m_out.find(text) != std::string::npos || m_outClosed;
  }) && m_out.find(text) != std::string::npos;
}

// Polls every 10 ms until the child is reaped or the deadline passes. A timeout or a waitpid error
// gives -1, and a reaped status is cached so later calls return it at once.
int ChildProcess::Wait(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (m_status < 0) {
    int raw = 0;
    const pid_t done = ::waitpid(m_pid, &raw, WNOHANG);
    if (done == m_pid) {
      m_status = DecodeStatus(raw);
      break;
    }
    if (done < 0 || Clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (m_outReader.joinable()) m_outReader.join();
  if (m_errReader.joinable()) m_errReader.join();
  return m_status;
}

int ChildProcess::Stop(int signal, std::chrono::milliseconds limit) {
  // Once the child is reaped, its pid is not signalled again.
  if (m_status >= 0) return m_status;
  ::kill(m_pid, signal);
  const int status = Wait(limit);
  // If the requested signal did not end the child in time, the child is killed and reaped, and -1
  // reports that the signal failed.
  if (status < 0 && signal != SIGKILL) {
    ::kill(m_pid, SIGKILL);
    Wait(std::chrono::seconds(30));
    return -1;
  }
  return status;
}

std::string ChildProcess::Out() {
  std::lock_guard lock(m_mutex);
  return m_out;
}

std::string ChildProcess::Err() {
  std::lock_guard lock(m_mutex);
  return m_err;
}

ProcessResult RunToEnd(const std::vector<std::string>& argv, const std::filesystem::path& cwd,
                       const std::vector<std::string>& extraEnv) {
  ChildProcess child(argv, cwd, extraEnv);
  ProcessResult result;
  result.status = child.Wait();
  // A child still running when Wait gives up is killed, so its status becomes 137, or -1 if even
  // that wait fails.
  if (result.status < 0) result.status = child.Stop(SIGKILL);
  result.out = child.Out();
  result.err = child.Err();
  return result;
}
