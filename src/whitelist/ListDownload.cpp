#include "whitelist/ListDownload.h"

#include <sys/stat.h>

#include <ctime>
#include <string_view>

#include "data/DataArea.h"
#include "files/FileControl.h"
#include "platform/CurrentDirectory.h"
#include "whitelist/HttpClient.h"
#include "whitelist/SiteList.h"

namespace {

// The user-facing texts, as code page 932 bytes:
// "サーバーURLを設定してください"
constexpr const char* kNoServerUrl =
    "\x83\x54\x81\x5b\x83\x6f\x81\x5b\x55\x52\x4c\x82\xf0\x90\xdd\x92\xe8\x82\xb5\x82\xc4\x82\xad"
    "\x82\xbe\x82\xb3\x82\xa2";
// "サーバーと接続できませんでした"
constexpr const char* kNoConnection =
    "\x83\x54\x81\x5b\x83\x6f\x81\x5b\x82\xc6\x90\xda\x91\xb1\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82"
    "\xf1\x82\xc5\x82\xb5\x82\xbd";
// "更新でエラーが発生しました。"
constexpr const char* kUpdateFailed =
    "\x8d\x58\x90\x56\x82\xc5\x83\x47\x83\x89\x81\x5b\x82\xaa\x94\xad\x90\xb6\x82\xb5\x82\xdc\x82"
    "\xb5\x82\xbd\x81\x42";
// "サーバー[", the start of the line that names the server.
constexpr const char* kServerOpen = "\x83\x54\x81\x5b\x83\x6f\x81\x5b[";

std::string WithServer(const char* message, const std::string& server) {
  return std::string(message) + "\n" + kServerOpen + server + "]";
}

// A missing file (or one whose status cannot be read) counts as the zero
// time, so that the server always sends it a list.
std::time_t ListFileTime(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mtime : 0;
}

std::string LocalTimeStamp(std::time_t when) {
  std::tm local{};
  if (::localtime_r(&when, &local) == nullptr) return {};
  char text[128];
  return std::string(text, std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local));
}

// Replaces the list file by the reply. A write that did not complete leaves
// no file behind: half a list must never be loaded as the whole one.
bool StoreList(const std::string& path, std::string_view reply) {
  CFileControl::DeleteIfExists(path);
  CFileControl file;
  if (file.OpenWrite(path) == 0) return false;
  const bool written = file.WriteLine(reply) == 1;
  const bool closed = file.Close() == 1;
  if (written && closed) return true;
  CFileControl::DeleteIfExists(path);
  return false;
}

}  // namespace

std::string DownloadSiteList() {
  const std::string base = GetPairValue("server_url", 0);
  if (base.empty()) return kNoServerUrl;

  const std::string path = PathInCurrentDirectory(kListFileName);
  const std::string body = "date=" + LocalTimeStamp(ListFileTime(path));
  const std::string url = base + "download.php";

  HttpRequest request;
  const std::string result = HandleListReply(HttpPostForm(request, url, body), base);
  HttpCloseRequest(request);
  return result;
}

std::string HandleListReply(const char* replyBytes, const std::string& base) {
  // The reply is text up to its first zero byte.
  const std::string_view reply = replyBytes != nullptr ? std::string_view(replyBytes) : "";
  if (reply.empty()) return WithServer(kNoConnection, base);
  if (reply == "pc") return "pc";
  if (!StoreList(PathInCurrentDirectory(kListFileName), reply)) {
    return WithServer(kUpdateFailed, base + "download.php");
  }
  return "";
}
