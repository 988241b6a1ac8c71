#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

// torvane-listd of this build, running on a free loopback port for one test.
class ListdProcess {
 public:
  // extraArgs are added to "--listen 127.0.0.1:0"; the server's own defaults
  // (the demo data) apply to everything they leave out. Throws when the
  // server does not come up.
  // extraEnv entries ("NAME=value") are added to the server's environment.
  explicit ListdProcess(const std::vector<std::string>& extraArgs = {},
                        const std::string& program = DefaultProgram(),
                        const std::vector<std::string>& extraEnv = {});
  // Stops the server with SIGTERM, as an administrator would.
  ~ListdProcess();
  ListdProcess(const ListdProcess&) = delete;
  ListdProcess& operator=(const ListdProcess&) = delete;

  int Port() const { return m_port; }
  // "http://127.0.0.1:PORT/"
  std::string BaseUrl() const;
  // The server URL a browser's settings would name: BaseUrl() + "tq/file/".
  std::string ServerUrl() const { return BaseUrl() + "tq/file/"; }
  ChildProcess& Process() { return *m_process; }

  static std::string DefaultProgram() {
#ifdef TORVANE_BINARY_DIR
    return TORVANE_BINARY_DIR "/server/torvane-listd";
#else
    return "torvane-listd";
#endif
  }

 private:
  std::unique_ptr<ChildProcess> m_process;
  int m_port = 0;
};
