#include "ListServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Request bodies are one short form field; anything much larger is not a
// browser asking for its list.
constexpr std::size_t kMaxRequestBody = 8192;
// How long an idle keep-alive connection may hold a worker thread.
constexpr time_t kKeepAliveSeconds = 5;
constexpr std::size_t kKeepAliveRequests = 1000;
// Room for a burst of browsers starting at the same minute.
constexpr int kListenBacklog = 4096;
// The largest piece of the list handed to the socket at once.
constexpr std::size_t kSendPiece = 256 * 1024;

std::string RegexEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr) out += '\\';
    out += c;
  }
  return out;
}

void SetPlainBody(httplib::Response& response, const std::string& text) {
  response.set_content(text + "\n", "text/plain; charset=utf-8");
}

std::string StatusLine(int status) {
  const char* reason = "Error";
  switch (status) {
    case 400:
      reason = "Bad Request";
      break;
    case 404:
      reason = "Not Found";
      break;
    case 413:
      reason = "Payload Too Large";
      break;
    case 414:
      reason = "URI Too Long";
      break;
    case 416:
      reason = "Range Not Satisfiable";
      break;
    case 500:
      reason = "Internal Server Error";
      break;
    case 503:
      reason = "Service Unavailable";
      break;
  }
  return std::to_string(status) + " " + reason;
}

void MethodNotAllowed(const httplib::Request&, httplib::Response& response) {
  response.status = 405;
  response.set_header("Allow", "POST");
  SetPlainBody(response, "405 Method Not Allowed: the list is asked for with POST");
}

// A directory asked for without its closing "/" is sent to the address with
// it, where its index.html lives, as web servers do. Only plain paths are
// redirected: "//host" would send the browser to another server.
bool RedirectToDirectory(const fs::path& pageDir, const httplib::Request& request,
                         httplib::Response& response) {
  const std::string& path = request.path;
  if (path.empty() || path.front() != '/' || path.back() == '/' ||
      path.find("//") != std::string::npos || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos) {
    return false;
  }
  for (const auto& part : fs::path(path).relative_path()) {
    if (part == ".." || part == ".") return false;
  }
  std::error_code error;
  if (!fs::is_directory(pageDir / fs::path(path).relative_path(), error)) return false;
  const std::string rawPath = request.target.substr(0, request.target.find('?'));
  if (rawPath.find("//") != std::string::npos) return false;
  const auto query = request.target.find('?');
  const std::string rest = query == std::string::npos ? "" : request.target.substr(query);
  response.set_redirect(rawPath + "/" + rest, 301);
  return true;
}

}  // namespace

struct ListAnswer {
  int status = 200;
  std::shared_ptr<const ListSnapshot> list;  // null: answer "pc" or the error text
  std::string text;
};

ListServer::ListServer(ListdOptions options, AccessLog& log)
    : m_options(std::move(options)),
      m_log(log),
      m_list(m_options.listFile),
      m_server(std::make_unique<httplib::Server>()) {}

ListServer::~ListServer() = default;

bool ListServer::Start(std::string& error) {
  std::string why;
  if (!m_list.Current(&why)) {
    error = "cannot read the list file " + m_options.listFile + ": " + why;
    return false;
  }
  std::error_code fsError;
  if (!fs::is_directory(m_options.pageDir, fsError)) {
    error = "the page directory " + m_options.pageDir + " is not a directory";
    return false;
  }
  Route();
  errno = 0;
  if (m_options.port == 0) {
    m_port = m_server->bind_to_any_port(m_options.host);
  } else {
    m_port = m_server->bind_to_port(m_options.host, m_options.port) ? m_options.port : -1;
  }
  if (m_port <= 0) {
    error = "cannot listen on " + m_options.host + ":" + std::to_string(m_options.port) +
            (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  // The library listens with a tiny backlog; listening again on the bound
  // socket widens it so that a burst of connections is queued, not refused.
  ::listen(m_listenSocket.load(), kListenBacklog);
  return true;
}

bool ListServer::Serve() {
  const bool served = m_stopRequested || m_server->listen_after_bind();
  std::lock_guard lock(m_servingMutex);
  m_finished = true;
  m_servingEnded.notify_all();
  return served;
}

// The library ignores a stop that comes before its accept loop runs, so a
// signal right after start-up would be lost; keep asking until it ends.
void ListServer::Stop() {
  m_stopRequested = true;
  std::unique_lock lock(m_servingMutex);
  while (!m_finished) {
    if (m_server->is_running()) m_server->stop();
    m_servingEnded.wait_for(lock, std::chrono::milliseconds(5));
  }
}

void ListServer::AnswerListRequest(const std::string& body, ListAnswer& answer) {
  std::string why;
  answer.list = m_list.Current(&why);
  if (!answer.list) {
    m_log.Note("cannot read the list file " + m_options.listFile + ": " + why);
    answer.status = 503;
    answer.text = "503 Service Unavailable: the list cannot be read";
    return;
  }
  if (ClientListIsCurrent(FormValue(body, "date"), answer.list->stamp)) {
    answer.list.reset();
    answer.text = "pc";
  }
}

void ListServer::Route() {
  httplib::Server& server = *m_server;
  server.new_task_queue = [threads = m_options.threads] {
    return new httplib::ThreadPool(threads);
  };
  // Exclusive use of the port: a second server on the same address must fail
  // loudly instead of silently sharing the traffic.
  server.set_socket_options([this](socket_t socket) {
    int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    m_listenSocket = socket;
  });
  server.set_keep_alive_timeout(kKeepAliveSeconds);
  server.set_keep_alive_max_count(kKeepAliveRequests);
  server.set_payload_max_length(kMaxRequestBody);
  server.set_tcp_nodelay(true);
  server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    m_log.Record(request, response);
  });

  const std::string download = RegexEscape(m_options.prefix) + "download\\.php";
  server.Post(download, [this](const httplib::Request& request, httplib::Response& response) {
    ListAnswer answer;
    AnswerListRequest(request.body, answer);
    response.status = answer.status;
    if (!answer.list) {
      response.set_content(answer.text, "text/plain; charset=Shift_JIS");
      return;
    }
    std::shared_ptr<const ListSnapshot> list = answer.list;
    response.set_content_provider(list->bytes.size(), "text/csv; charset=Shift_JIS",
                                  [list](size_t offset, size_t length, httplib::DataSink& sink) {
                                    return sink.write(list->bytes.data() + offset,
                                                      std::min(length, kSendPiece));
                                  });
  });
  server.Get(download, MethodNotAllowed);
  server.Put(download, MethodNotAllowed);
  server.Patch(download, MethodNotAllowed);
  server.Delete(download, MethodNotAllowed);
  server.Options(download, MethodNotAllowed);

  server.set_mount_point("/", m_options.pageDir);
  server.set_file_extension_and_mimetype_mapping("html", "text/html; charset=utf-8");
  server.set_file_extension_and_mimetype_mapping("csv", "text/csv; charset=Shift_JIS");
  const fs::path pageDir = m_options.pageDir;
  server.Get(".*", [pageDir](const httplib::Request& request, httplib::Response& response) {
    if (!RedirectToDirectory(pageDir, request, response)) response.status = 404;
  });
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.body.empty()) SetPlainBody(response, StatusLine(response.status));
  });
}
