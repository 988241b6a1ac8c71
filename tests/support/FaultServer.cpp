/*
 * Implements a loopback HTTP test server. One accepting thread gives each connection its own
 * thread. That thread wraps the socket in a Channel, reads one request, records it, and passes it
 * with a Peer to the test's responder. The server's mutex guards the request list, the open-socket
 * set and the thread list. That mutex, the stopping flag and the condition variable are shared
 * with every Peer, so Stop() can cut short pauses and blocked I/O. Stop() does its work once and
 * joins every thread; the destructor calls it.
 */
#include "FaultServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

namespace {

class PlainSocketChannel : public Channel {
 public:
  explicit PlainSocketChannel(int socket) : m_socket(socket) {}
  // Retries reads interrupted by a signal; 0 means the client closed its side, a negative value a
  // failure.
  long Read(char* data, std::size_t size) override {
    for (;;) {
      const ssize_t n = ::recv(m_socket, data, size, 0);
      if (n < 0 && errno == EINTR) continue;
      return n;
    }
  }
  bool Write(const char* data, std::size_t size) override {
    while (size > 0) {
      // MSG_NOSIGNAL makes a write to a connection the client closed fail here instead of raising
      // SIGPIPE in the test process; the loop continues after partial sends.
      const ssize_t n = ::send(m_socket, data, size, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  int m_socket;
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Reads one request: the head up to its blank line, then Content-Length
// bytes of body. False when the client went away first.
bool ReadRequest(Channel& channel, ReceivedRequest& request) {
  std::string data;
  char buffer[4096];
  std::size_t headEnd;
  // Reads until the blank line that ends the head; bytes already read past it belong to the body.
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    const long n = channel.Read(buffer, sizeof buffer);
    if (n <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  const std::size_t lineEnd = data.find("\r\n");
  const std::string line = data.substr(0, lineEnd);
  // The target is whatever lies between the first and the last space, so "GET /a b HTTP/1.1" gives
  // "/a b".
  const auto space1 = line.find(' ');
  const auto space2 = line.rfind(' ');
  request.method = line.substr(0, space1);
  request.target = line.substr(space1 + 1, space2 - space1 - 1);
  request.version = line.substr(space2 + 1);
  // head keeps the CR LF after the last header line but not the blank line: for "GET /
  // HTTP/1.1\r\nHost: x\r\n\r\n", lineEnd is 14, headEnd 23 and head is "Host: x\r\n".
  request.head = data.substr(lineEnd + 2, headEnd + 2 - (lineEnd + 2));
  request.body = data.substr(headEnd + 4);
  const std::string length = request.Header("Content-Length");
  const std::size_t wanted = length.empty() ? 0 : std::stoul(length);
  while (request.body.size() < wanted) {
    const long n = channel.Read(buffer, sizeof buffer);
    if (n <= 0) return false;
    request.body.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::unique_ptr<Channel> PlainChannel(int socket) {
  return std::make_unique<PlainSocketChannel>(socket);
}

// The value of the first header line of that name; nullopt when none.
static std::optional<std::string> FindHeader(const std::string& head, const std::string& name) {
  std::size_t start = 0;
  while (start < head.size()) {
    // A last line without CR LF runs to the end of head; start then moves past head.size() and the
    // loop ends.
    const std::size_t end = std::min(head.find("\r\n", start), head.size());
    const std::string_view line(head.data() + start, end - start);
    const auto colon = line.find(':');
    if (colon != std::string_view::npos && SameIgnoringCase(line.substr(0, colon), name)) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return std::string(value);
    }
    start = end + 2;
  }
  return std::nullopt;
}

std::string ReceivedRequest::Header(const std::string& name) const {
  return FindHeader(head, name).value_or("");
}

bool ReceivedRequest::HasHeader(const std::string& name) const {
  return FindHeader(head, name).has_value();
}

Peer::Peer(int socket, Channel& channel, const std::atomic<bool>& stopping, std::mutex& mutex,
           std::condition_variable& stopped)
    : m_socket(socket),
      m_channel(channel),
      m_stopping(stopping),
      m_mutex(mutex),
      m_stopped(stopped) {}

bool Peer::Send(std::string_view bytes) {
  return !m_reset && m_channel.Write(bytes.data(), bytes.size());
}

bool Peer::Pause(std::chrono::milliseconds duration) {
  std::unique_lock lock(m_mutex);
  return !m_stopped.wait_for(lock, duration, [this] { return m_stopping.load(); });
}

void Peer::Reset() {
  // On/off 1 with a linger time of 0 makes the later close() in Serve send a reset instead of a
  // FIN; from then on Send() returns false.
  linger abort{1, 0};
  ::setsockopt(m_socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  m_channel.Abandon();
  m_reset = true;
}

FaultServer::FaultServer(Responder responder, ChannelMaker channel)
    : m_responder(std::move(responder)), m_makeChannel(std::move(channel)) {
  // The zeroed address has port 0, so the system picks a free port, which getsockname reads back.
  m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(m_listener, 64) != 0 ||
      ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("the fault server cannot listen");
  }
  m_port = ntohs(address.sin_port);
  m_acceptor = std::thread([this] { AcceptLoop(); });
}

FaultServer::~FaultServer() { Stop(); }

std::string FaultServer::Url(const std::string& path, const std::string& scheme) const {
  return scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<ReceivedRequest> FaultServer::Requests() {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

void FaultServer::Stop() {
  {
    std::lock_guard lock(m_mutex);
    // Later calls, the destructor's included, return at once.
    if (m_stopping) return;
    m_stopping = true;
    // Shutting down open sockets makes the responders' blocked reads and writes return, and
    // notify_all below wakes any Pause().
    for (int socket : m_openSockets) ::shutdown(socket, SHUT_RDWR);
  }
  m_stopped.notify_all();
  ::shutdown(m_listener, SHUT_RDWR);
  m_acceptor.join();
  for (std::thread& connection : m_connections) connection.join();
  ::close(m_listener);
}

void FaultServer::AcceptLoop() {
  for (;;) {
    const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    std::lock_guard lock(m_mutex);
    // The flag is checked under the mutex, so no connection thread starts after Stop() has set it;
    // a socket accepted during shutdown is closed at once.
    if (m_stopping) {
      if (socket >= 0) ::close(socket);
      return;
    }
    if (socket < 0) continue;
    m_openSockets.insert(socket);
    m_connections.emplace_back([this, socket] { Serve(socket); });
  }
}

void FaultServer::Serve(int socket) {
  {
    // The inner scope destroys the Peer and Channel before the socket is closed, so a channel's
    // goodbye still reaches an open socket.
    std::unique_ptr<Channel> channel = m_makeChannel(socket);
    ReceivedRequest request;
    if (channel && ReadRequest(*channel, request)) {
      {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
      }
      Peer peer(socket, *channel, m_stopping, m_mutex, m_stopped);
      m_responder(request, peer);
    }
  }
  // The socket leaves m_openSockets under the mutex before close, so Stop() never shuts down a
  // descriptor number that was already closed here.
  std::lock_guard lock(m_mutex);
  m_openSockets.erase(socket);
  ::close(socket);
}

// HttpResponse(404, "no") gives "HTTP/1.1 404 Status\r\nContent-Length: 2\r\nConnection:
// close\r\n\r\nno"; extra headers must end with their own CR LF.
std::string HttpResponse(int status, const std::string& body, const std::string& extraHeaders) {
  return "HTTP/1.1 " + std::to_string(status) +
         " Status\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
         extraHeaders + "\r\n" + body;
}
