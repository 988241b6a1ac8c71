#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <string>

#include "AccessLog.h"
#include "ListFile.h"
#include "ListdOptions.h"

namespace httplib {
class Server;
}

// The list server: POST <prefix>download.php answers "pc" or the list file,
// every other path is a static page of the page directory.
class ListServer {
 public:
  ListServer(ListdOptions options, AccessLog& log);
  ~ListServer();

  // Checks the files and binds the listen address. False with a reason when
  // the server cannot start.
  bool Start(std::string& error);
  int Port() const { return m_port; }
  // Answers requests until Stop(). False when serving broke down.
  bool Serve();
  // Ends Serve() and returns once it has ended. Safe from any thread, also
  // while Serve() is still starting; once Serve() has been or will be called.
  void Stop();

 private:
  void Route();
  void AnswerListRequest(const std::string& body, struct ListAnswer& answer);

  ListdOptions m_options;
  AccessLog& m_log;
  ListFile m_list;
  std::unique_ptr<httplib::Server> m_server;
  std::atomic<int> m_listenSocket{-1};
  std::atomic<bool> m_stopRequested{false};
  std::mutex m_servingMutex;
  std::condition_variable m_servingEnded;
  bool m_finished = false;
  int m_port = 0;
};
