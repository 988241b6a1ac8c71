#pragma once

#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small web server on 127.0.0.1 (a free port) for the pages the tests
// browse: fixed pages, redirects and form targets. It remembers every
// request it answered, so a test can tell that a page was never fetched.
class PageServer {
 public:
  PageServer();
  ~PageServer();
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  // "http://127.0.0.1:PORT" followed by path.
  std::string Url(const std::string& path) const;

  void AddPage(const std::string& path, const std::string& html);
  void AddRedirect(const std::string& path, const std::string& location, int status = 302);
  // A file the browser is to save rather than show, named fileName.
  void AddDownload(const std::string& path, const std::string& fileName, const std::string& bytes);
  // Answers a POST to path with body and remembers what was posted.
  void AddPostTarget(const std::string& path, const std::string& html);
  // Answers a POST to path with body, as the list server answers download.php.
  void AddPostReply(const std::string& path, const std::string& contentType,
                    const std::string& body);

  // "METHOD path" of every request answered so far, in order.
  std::vector<std::string> Requests() const;
  int RequestCount(const std::string& path) const;
  std::vector<std::string> PostedBodies(const std::string& path) const;

 private:
  void Record(const httplib::Request& request);

  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_requests;
  std::map<std::string, std::vector<std::string>> m_posted;
};
