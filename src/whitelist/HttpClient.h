#pragma once

#include <memory>
#include <string>
#include <vector>

// One form post to the list server. Owned by its creator and used for one
// call; every handle and buffer it holds is released by HttpCloseRequest or
// by its destructor, whichever comes first.
struct HttpRequest {
  HttpRequest();
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  struct Handles;
  std::unique_ptr<Handles> m_pHandles;
  // The bytes of the last reply body followed by a zero byte; empty when none.
  std::vector<char> m_reply;
};

inline constexpr const char* kHttpUserAgent = "Omrik Software HTTP Retriever 1.0";

// Posts body unchanged to url and gives back the whole reply body followed by
// a zero byte (valid until the next post or HttpCloseRequest), or nullptr when
// the exchange failed. An empty body comes back as "".
const char* HttpPostForm(HttpRequest& request, const std::string& url, const std::string& body);
void HttpCloseRequest(HttpRequest& request);
