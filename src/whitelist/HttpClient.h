#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The bounds within which one exchange must end. A list server that stops
// answering must never hang the browser for good, and a runaway reply must
// never eat the machine's memory.
struct HttpLimits {
  // Giving up on a connection (name resolution and TLS handshake included).
  std::chrono::milliseconds connectTimeout{std::chrono::seconds(30)};
  // A transfer whose rate stays under minBytesPerSecond for slowWindow fails;
  // this also ends one that receives nothing at all for that long.
  long minBytesPerSecond = 100;
  std::chrono::seconds slowWindow{30};
  // The whole exchange, every redirect hop included.
  std::chrono::milliseconds totalTimeout{std::chrono::minutes(5)};
  // A longer body is refused, whatever the server announces.
  std::size_t maxBodyBytes = std::size_t{256} << 20;
  int maxRedirects = 5;
};

// The limits every new HttpRequest starts with. Production code never
// changes them; tests shorten them to exercise slow servers quickly.
HttpLimits& DefaultHttpLimits();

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
  HttpLimits m_limits;
  // Why the last post gave nothing back, for diagnostics; empty after success.
  std::string m_strError;
};

inline constexpr const char* kHttpUserAgent = "Omrik Software HTTP Retriever 1.0";

// Posts body unchanged to url and gives back the whole reply body followed by
// a zero byte (valid until the next post or HttpCloseRequest), or nullptr when
// the exchange failed. An empty body comes back as "".
//
// TLS follows the scheme (https always, http never) with the platform's
// certificate checks; SSL_CERT_FILE, when set, names the CA bundle to trust.
// Proxy settings of the environment are ignored: the exchange is direct.
// The exchange fails when there is no connection, the TLS handshake fails,
// the body is cut short, the status is not 2xx, the body exceeds
// m_limits.maxBodyBytes or a time limit of m_limits runs out. Redirects are
// followed up to m_limits.maxRedirects hops, only to http or https, and never
// from https back to http.
const char* HttpPostForm(HttpRequest& request, const std::string& url, const std::string& body);
void HttpCloseRequest(HttpRequest& request);
