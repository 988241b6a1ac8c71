/*
 * Writes one access-log line per answered request, plus the server's own notes, to one shared
 * stream. Record builds its whole line before taking the lock, and both writers hold the same
 * mutex and flush, so lines from different worker threads never interleave.
 */
#include "AccessLog.h"

#include <httplib.h>

#include <ctime>

namespace {

std::string LogTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[64];
  // strftime returns 0 when the text doesn't fit, which gives an empty time rather than unset
  // bytes.
  return std::string(text, std::strftime(text, sizeof text, "%d/%b/%Y:%H:%M:%S %z", &local));
}

// Request lines come from the network: keep control bytes and quotes out of
// the log so that a client cannot forge lines or fields in it.
std::string Printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // A newline becomes \x0a and a quote \x22. Backslash is escaped too, so every logged byte has
    // one readable form.
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

AccessLog::AccessLog(std::FILE* out) : m_out(out) {}

void AccessLog::Record(const httplib::Request& request, const httplib::Response& response) {
  std::string bytes = response.get_header_value("Content-Length");
  if (bytes.empty()) bytes = "-";
  const std::string line = request.remote_addr + " - - [" + LogTime() + "] \"" +
                           Printable(request.method) + " " + Printable(request.target) + " " +
                           Printable(request.version) + "\" " + std::to_string(response.status) +
                           " " + bytes + "\n";
  std::lock_guard lock(m_mutex);
  std::fwrite(line.data(), 1, line.size(), m_out);
  std::fflush(m_out);
}

void AccessLog::Note(const std::string& text) {
  std::lock_guard lock(m_mutex);
  std::fprintf(m_out, "torvane-listd: %s\n", text.c_str());
  std::fflush(m_out);
}
