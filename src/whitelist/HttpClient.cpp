#include "whitelist/HttpClient.h"

#include <curl/curl.h>
#include <sys/mman.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HeaderList AppendHeader(HeaderList list, const char* line) {
  curl_slist* grown = curl_slist_append(list.get(), line);
  if (grown == nullptr) return list;  // the old list is still whole and owned
  list.release();
  return HeaderList(grown);
}

HeaderList FormPostHeaders() {
  HeaderList headers;
  headers = AppendHeader(std::move(headers), "Content-Type: application/x-www-form-urlencoded");
  headers = AppendHeader(std::move(headers), "Accept: */*");
  // A small form body gains nothing from a 100-continue round trip, and some
  // servers never answer it.
  headers = AppendHeader(std::move(headers), "Expect:");
  return headers;
}

bool HasScheme(const std::string& url, const char* scheme) {
  const std::string prefix = std::string(scheme) + "://";
  if (url.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

// Where a hop's reply goes while it arrives.
struct ReplySink {
  std::vector<char>* bytes;
  std::size_t maxBytes;
  CURL* easy;
  bool tooLarge = false;
  bool outOfMemory = false;
};

// A reply of many megabytes would cost a page fault per 4 KiB as it arrives,
// which made storing a large list several times slower than the transfer
// itself; huge pages make it one fault per 2 MiB. Only advice: the buffer
// works the same where the kernel has none.
void AdviseHugePages(const std::vector<char>& bytes) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + bytes.capacity()) & ~(kHugePage - 1);
  if (end > begin) {
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
}

size_t CollectReply(char* data, size_t size, size_t count, void* userData) {
  auto* sink = static_cast<ReplySink*>(userData);
  const size_t n = size * count;
  if (sink->bytes->size() + n > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;  // makes curl abort the transfer
  }
  // An exception must not unwind through curl: running out of memory ends
  // the transfer as a failure instead.
  try {
    if (sink->bytes->empty()) {
      curl_off_t announced = -1;
      curl_easy_getinfo(sink->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
      if (announced > 0 && static_cast<size_t>(announced) <= sink->maxBytes) {
        sink->bytes->reserve(static_cast<size_t>(announced) + 1);
        AdviseHugePages(*sink->bytes);
      }
    }
    sink->bytes->insert(sink->bytes->end(), data, data + n);
  } catch (const std::bad_alloc&) {
    sink->outOfMemory = true;
    return 0;
  }
  return n;
}

}  // namespace

struct HttpRequest::Handles {
  EasyHandle easy;
  HeaderList headers;
  char errorText[CURL_ERROR_SIZE] = {};
};

HttpLimits& DefaultHttpLimits() {
  static HttpLimits limits;
  return limits;
}

HttpRequest::HttpRequest()
    : m_pHandles(std::make_unique<Handles>()), m_limits(DefaultHttpLimits()) {
  InitCurlOnce();
  m_pHandles->easy.reset(curl_easy_init());
}

HttpRequest::~HttpRequest() = default;

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kReadBufferBytes = 512 * 1024;

// The options every hop shares. Returns false when curl refuses one, which
// only happens when it lacks a feature the exchange cannot do without.
bool SetCommonOptions(CURL* easy, const HttpLimits& limits, ReplySink& sink) {
  bool ok = true;
  auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
  set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(easy, CURLOPT_USERAGENT, kHttpUserAgent));
  set(curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)));
  set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L));
  // An empty proxy means "connect directly", whatever http_proxy and its
  // relatives say: the list must come from the configured server itself.
  set(curl_easy_setopt(easy, CURLOPT_PROXY, ""));
  set(curl_easy_setopt(easy, CURLOPT_NOPROXY, "*"));
  set(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.minBytesPerSecond));
  set(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.slowWindow.count())));
  set(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                       static_cast<curl_off_t>(limits.maxBodyBytes)));
  // Large reads: a list of many megabytes arrives in few system calls.
  set(curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReadBufferBytes));
  set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, CollectReply));
  set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink));
  if (const char* bundle = std::getenv("SSL_CERT_FILE"); bundle != nullptr && *bundle != '\0') {
    set(curl_easy_setopt(easy, CURLOPT_CAINFO, bundle));
  }
  return ok;
}

bool SetHopOptions(CURL* easy, const std::string& url, const std::string* postBody,
                   curl_slist* headers, std::chrono::milliseconds remaining,
                   std::chrono::milliseconds connectTimeout) {
  bool ok = true;
  auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
  set(curl_easy_setopt(easy, CURLOPT_URL, url.c_str()));
  if (postBody != nullptr) {
    set(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody->data()));
    set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(postBody->size())));
    set(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers));
  } else {
    set(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
    set(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr));
  }
  const auto millis = std::max<long>(1, static_cast<long>(remaining.count()));
  set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, millis));
  set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                       std::min<long>(millis, static_cast<long>(connectTimeout.count()))));
  return ok;
}

bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Checks one redirect hop. Empty when it may be followed, else the reason.
std::string RefuseRedirect(const std::string& from, const char* to) {
  if (to == nullptr) return "redirect without a usable Location";
  const std::string target(to);
  const bool toHttps = HasScheme(target, "https");
  if (!toHttps && !HasScheme(target, "http")) return "redirect to a scheme other than http(s)";
  if (HasScheme(from, "https") && !toHttps) return "redirect from https to http";
  return {};
}

}  // namespace

const char* HttpPostForm(HttpRequest& request, const std::string& url, const std::string& body) {
  request.m_reply.clear();
  request.m_strError.clear();
  CURL* easy = request.m_pHandles ? request.m_pHandles->easy.get() : nullptr;
  auto fail = [&](std::string why) -> const char* {
    request.m_reply.clear();
    request.m_strError = std::move(why);
    return nullptr;
  };
  if (easy == nullptr) return fail("no HTTP handle");
  const HttpLimits& limits = request.m_limits;
  if (!request.m_pHandles->headers) request.m_pHandles->headers = FormPostHeaders();

  ReplySink sink{&request.m_reply, limits.maxBodyBytes, easy};
  if (!SetCommonOptions(easy, limits, sink)) return fail("HTTP options refused");
  char* curlError = request.m_pHandles->errorText;
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);

  const auto deadline = Clock::now() + limits.totalTimeout;
  std::string hopUrl = url;
  bool post = true;  // 301, 302 and 303 turn the post into a plain GET, as browsers do
  for (int hop = 0;; ++hop) {
    const auto remaining =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (remaining.count() <= 0) return fail("the exchange took too long");
    request.m_reply.clear();
    sink.tooLarge = false;
    sink.outOfMemory = false;
    curlError[0] = '\0';
    if (!SetHopOptions(easy, hopUrl, post ? &body : nullptr, request.m_pHandles->headers.get(),
                       remaining, limits.connectTimeout)) {
      return fail("HTTP options refused");
    }
    const CURLcode code = curl_easy_perform(easy);
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return fail("reply too large");
    if (sink.outOfMemory) return fail("no memory for the reply");
    if (code != CURLE_OK) return fail(curlError[0] ? curlError : curl_easy_strerror(code));

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (IsRedirect(status)) {
      if (hop >= limits.maxRedirects) return fail("too many redirects");
      char* location = nullptr;
      curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
      if (std::string why = RefuseRedirect(hopUrl, location); !why.empty()) return fail(why);
      hopUrl = location;
      if (status != 307 && status != 308) post = false;
      continue;
    }
    if (status < 200 || status > 299) return fail("HTTP status " + std::to_string(status));
    try {
      request.m_reply.push_back('\0');
    } catch (const std::bad_alloc&) {
      return fail("no memory for the reply");
    }
    return request.m_reply.data();
  }
}

void HttpCloseRequest(HttpRequest& request) {
  request.m_reply.clear();
  request.m_reply.shrink_to_fit();
  if (request.m_pHandles) {
    request.m_pHandles->easy.reset();
    request.m_pHandles->headers.reset();
  }
}
