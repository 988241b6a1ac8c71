/*
 * Runs an httplib server on a loopback port picked at construction, serving canned pages,
 * redirects, downloads and POST replies that tests register by path. The constructor binds,
 * installs a pre-routing hook that logs "METHOD path" for each request before any route answers,
 * and starts the accept loop on its own thread. The destructor stops that loop and joins the
 * thread. Route handlers run on the server's threads while tests query from their own, so the
 * request log and the posted bodies are shared under m_mutex.
 */
#include "PageServer.h"

#include <stdexcept>

PageServer::PageServer() {
  // Noted before the answer goes out, so a test that saw the page has seen the note.
  m_server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
    Record(request);
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // One request per connection: an idle keep-alive connection would hold the
  // server's shutdown for its whole timeout.
  m_server.set_keep_alive_max_count(1);
  // Binding before the thread starts means the port is known, and connections can queue, as soon
  // as the constructor returns.
  m_port = m_server.bind_to_any_port("127.0.0.1");
  // A port of zero or less means binding failed; throwing here leaves no thread behind to join.
  if (m_port <= 0) throw std::runtime_error("the test page server could not bind to 127.0.0.1");
  m_thread = std::thread([this] { m_server.listen_after_bind(); });
}

PageServer::~PageServer() {
  // The socket listens from bind_to_any_port on; stop() works only once the
  // accept loop runs, which it does a moment after the thread starts.
  while (!m_server.is_running()) std::this_thread::yield();
  m_server.stop();
  m_thread.join();
}

std::string PageServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void PageServer::AddPage(const std::string& path, const std::string& html) {
  // The html is captured by value, so the caller's string may go away once the page is registered.
  m_server.Get(path, [html](const httplib::Request&, httplib::Response& response) {
    response.set_content(html, "text/html; charset=utf-8");
  });
}

void PageServer::AddRedirect(const std::string& path, const std::string& location, int status) {
  m_server.Get(path, [location, status](const httplib::Request&, httplib::Response& response) {
    response.status = status;
    response.set_header("Location", location);
  });
}

void PageServer::AddDownload(const std::string& path, const std::string& fileName,
                             const std::string& bytes) {
  m_server.Get(path, [fileName, bytes](const httplib::Request&, httplib::Response& response) {
    response.set_header("Content-Disposition", "attachment; filename=\"" + fileName + "\"");
    response.set_content(bytes, "application/octet-stream");
  });
}

void PageServer::AddPostTarget(const std::string& path, const std::string& html) {
  m_server.Post(path,
                [this, path, html](const httplib::Request& request, httplib::Response& response) {
                  {
                    std::lock_guard lock(m_mutex);
                    // Bodies are filed under the registered path rather than the request's own
                    // path, and kept in arrival order.
                    m_posted[path].push_back(request.body);
                  }
                  response.set_content(html, "text/html; charset=utf-8");
                });
}

void PageServer::AddPostReply(const std::string& path, const std::string& contentType,
                              const std::string& body) {
  m_server.Post(path, [contentType, body](const httplib::Request&, httplib::Response& response) {
    response.set_content(body, contentType.c_str());
  });
}

void PageServer::Record(const httplib::Request& request) {
  std::lock_guard lock(m_mutex);
  m_requests.push_back(request.method + " " + request.path);
}

std::vector<std::string> PageServer::Requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

int PageServer::RequestCount(const std::string& path) const {
  std::lock_guard lock(m_mutex);
  int count = 0;
  for (const auto& request : m_requests) {
    // Each entry is "METHOD path", so the text after the first space is compared whole; "/a/" does
    // not match "GET /a/b".
    if (request.substr(request.find(' ') + 1) == path) ++count;
  }
  return count;
}

std::vector<std::string> PageServer::PostedBodies(const std::string& path) const {
  std::lock_guard lock(m_mutex);
  auto found = m_posted.find(path);
  // A path that was never posted to yields an empty list, and find adds no key to the map.
  return found == m_posted.end() ? std::vector<std::string>{} : found->second;
}
