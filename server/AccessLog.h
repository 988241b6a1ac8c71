#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

// One line per answered request, in the common log format that log tools
// read: client - - [time] "request line" status bytes.
class AccessLog {
 public:
  explicit AccessLog(std::FILE* out);
  void Record(const httplib::Request& request, const httplib::Response& response);
  // A line of the server's own (start, stop), flushed at once.
  void Note(const std::string& text);

 private:
  std::FILE* m_out;
  std::mutex m_mutex;
};
