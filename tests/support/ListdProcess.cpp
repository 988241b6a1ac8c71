/*
 * Starts torvane-listd on port 0 of the loopback address, waits for its first output line and
 * reads the port it chose from that line; the child is stopped with SIGTERM when the object goes
 * away.
 */
#include "ListdProcess.h"

#include <signal.h>

#include <stdexcept>

namespace {
constexpr const char* kListening = "listening on http://127.0.0.1:";
}

ListdProcess::ListdProcess(const std::vector<std::string>& extraArgs, const std::string& program,
                           const std::vector<std::string>& extraEnv) {
  std::vector<std::string> argv{program, "--listen", "127.0.0.1:0"};
  argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
  m_process = std::make_unique<ChildProcess>(argv, std::filesystem::path(), extraEnv);
  // The first line ends with the base URL's slash, so "/\n" marks it complete.
  if (!m_process->WaitForOutput("/\n", std::chrono::seconds(60))) {
    throw std::runtime_error("torvane-listd did not start: " + m_process->Err());
  }
  const std::string out = m_process->Out();
  const auto at = out.find(kListening);
  if (at == std::string::npos) throw std::runtime_error("unexpected first line: " + out);
  // stoi stops at the slash after the digits, so "...127.0.0.1:8123/" gives 8123.
  m_port = std::stoi(out.substr(at + std::string(kListening).size()));
}

std::string ListdProcess::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

ListdProcess::~ListdProcess() { m_process->Stop(SIGTERM); }
