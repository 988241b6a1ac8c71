#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// One HTTP request as it arrived on the wire.
struct ReceivedRequest {
  std::string method;
  std::string target;
  std::string version;
  std::string head;  // every header line, as sent, CR LF included
  std::string body;
  // The value of the first header of that name (ASCII case ignored), "" when absent.
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
};

// How bytes travel on one accepted connection: plain TCP, or TLS layered on it.
class Channel {
 public:
  virtual ~Channel() = default;
  virtual long Read(char* data, std::size_t size) = 0;  // <= 0: closed or failed
  virtual bool Write(const char* data, std::size_t size) = 0;
  // The connection is being torn down with a reset: no orderly goodbye.
  virtual void Abandon() {}
};
// Wraps an accepted socket; nullptr when the connection cannot be set up
// (a failed TLS handshake).
using ChannelMaker = std::function<std::unique_ptr<Channel>(int socket)>;
std::unique_ptr<Channel> PlainChannel(int socket);

// The server's side of one connection, handed to the test's responder.
class Peer {
 public:
  Peer(int socket, Channel& channel, const std::atomic<bool>& stopping, std::mutex& mutex,
       std::condition_variable& stopped);
  bool Send(std::string_view bytes);
  // Waits for the given time, or less when the server stops; false then.
  bool Pause(std::chrono::milliseconds duration);
  // Ends the connection with a TCP reset instead of an orderly close.
  void Reset();
  bool WasReset() const { return m_reset; }

 private:
  int m_socket;
  Channel& m_channel;
  const std::atomic<bool>& m_stopping;
  std::mutex& m_mutex;
  std::condition_variable& m_stopped;
  bool m_reset = false;
};

using Responder = std::function<void(const ReceivedRequest&, Peer&)>;

// An HTTP server on a free loopback port whose every answer is written by
// the test, byte by byte, so that it can misbehave in any way a real server
// or network might: stall, trickle, cut a body short, reset, loop. Each
// connection carries one request and is closed after the responder returns.
class FaultServer {
 public:
  explicit FaultServer(Responder responder, ChannelMaker channel = PlainChannel);
  ~FaultServer();
  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;

  int Port() const { return m_port; }
  // "http://127.0.0.1:PORT" + path (use the scheme given for TLS servers).
  std::string Url(const std::string& path, const std::string& scheme = "http") const;
  std::vector<ReceivedRequest> Requests();
  void Stop();

 private:
  void AcceptLoop();
  void Serve(int socket);

  Responder m_responder;
  ChannelMaker m_makeChannel;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stopping{false};
  std::mutex m_mutex;
  std::condition_variable m_stopped;
  std::vector<ReceivedRequest> m_requests;
  std::set<int> m_openSockets;
  std::vector<std::thread> m_connections;
  std::thread m_acceptor;
};

// Canned answers for responders.
std::string HttpResponse(int status, const std::string& body, const std::string& extraHeaders = "");
