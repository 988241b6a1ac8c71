// https exchanges with a server of the test's own, whose certificate is made
// at test time: trusted through SSL_CERT_FILE, or not trusted for a reason.
#include <gtest/gtest.h>

#include "TlsFixtures.h"
#include "data/DataArea.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchDirectory.h"
#include "whitelist/HttpClient.h"
#include "whitelist/ListDownload.h"
#include "whitelist/SiteList.h"

namespace {

using namespace std::chrono_literals;
// By default, certificates are valid from one day before now to one day after.
constexpr std::chrono::seconds kDay = 24h;

// The responder sends the same fixed bytes whatever the request was.
Responder Answer(const std::string& bytes) {
  return [bytes](const ReceivedRequest&, Peer& peer) { peer.Send(bytes); };
}

// True only if HttpPostForm returned a reply. The request is closed in either case, and the
// connect timeout can be shortened for a peer that never answers.
bool Posts(const std::string& url, std::chrono::milliseconds connectTimeout = 30s) {
  HttpRequest request;
  request.m_limits.connectTimeout = connectTimeout;
  const bool replied = HttpPostForm(request, url, "date=") != nullptr;
  HttpCloseRequest(request);
  return replied;
}

// Each test makes its certificates in the scratch directory and sets or unsets SSL_CERT_FILE
// through m_environment.
class Tls : public ::testing::Test {
 protected:
  CertificateFiles Certificate(const std::string& name, const std::string& altName = "IP:127.0.0.1",
                               std::chrono::seconds from = -kDay, std::chrono::seconds to = kDay) {
    return MakeSelfSignedCertificate(m_dir.Path(), name, altName, from, to);
  }

  ScratchDirectory m_dir;
  ScopedEnvironment m_environment;
};

TEST_F(Tls, TheServerCertificateMustBeTrustedValidAndForThisHost) {
  struct Case {
    const char* name;
    std::string altName;
    std::chrono::seconds from, to;
    bool trusted;  // named by SSL_CERT_FILE
    bool replied;
  };
  // Only the first case may reply. Each of the others spoils exactly one thing: the trust, the
  // host name or the validity window.
  const Case cases[] = {
      {"trusted through SSL_CERT_FILE", "IP:127.0.0.1", -kDay, kDay, true, true},
      {"the same certificate untrusted", "IP:127.0.0.1", -kDay, kDay, false, false},
      {"for another host", "DNS:lists.example.org", -kDay, kDay, true, false},
      {"expired", "IP:127.0.0.1", -2 * kDay, -kDay, true, false},
      {"not yet valid", "IP:127.0.0.1", kDay, 2 * kDay, true, false},
  };
  // The stranger is a valid certificate with a different key. Naming it in SSL_CERT_FILE makes the
  // untrusted case trust something other than the served certificate.
  const CertificateFiles stranger = Certificate("stranger");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case makes a new server certificate over the previous one's files and starts a new
    // server, so every handshake uses that case's certificate.
    const CertificateFiles served = Certificate("server", c.altName, c.from, c.to);
    m_environment.Set("SSL_CERT_FILE", (c.trusted ? served : stranger).certificate.string());
    FaultServer server(Answer(HttpResponse(200, "list")), TlsChannels(served));
    EXPECT_EQ(Posts(server.Url("/tq/file/download.php", "https")), c.replied);
  }
  // Without SSL_CERT_FILE only the system's authorities are trusted.
  const CertificateFiles served = Certificate("server");
  // With SSL_CERT_FILE unset, the same self-signed certificate must be refused.
  m_environment.Unset("SSL_CERT_FILE");
  FaultServer server(Answer(HttpResponse(200, "list")), TlsChannels(served));
  EXPECT_FALSE(Posts(server.Url("/tq/file/download.php", "https")));
}

TEST_F(Tls, TheSchemeAloneDecidesOnTls) {
  const CertificateFiles served = Certificate("server");
  m_environment.Set("SSL_CERT_FILE", served.certificate.string());
  // The same responder runs behind TLS and in plain text, so only the scheme in the URL differs
  // between the calls.
  FaultServer tls(Answer(HttpResponse(200, "list")), TlsChannels(served));
  FaultServer plain(Answer(HttpResponse(200, "list")));
  EXPECT_FALSE(Posts(tls.Url("/download.php", "http"))) << "no plain text to a TLS port";
  // The plain server waits for a request the handshake never becomes; the
  // client gives up within its connection time.
  EXPECT_FALSE(Posts(plain.Url("/download.php", "https"), 1s)) << "no TLS to a plain port";
  EXPECT_TRUE(Posts(plain.Url("/download.php", "http")));
}

TEST_F(Tls, RedirectsNeverLeaveTlsForPlainText) {
  const CertificateFiles served = Certificate("server");
  m_environment.Set("SSL_CERT_FILE", served.certificate.string());
  FaultServer plain(Answer(HttpResponse(200, "list")));
  FaultServer secure(Answer(HttpResponse(200, "list")), TlsChannels(served));
  auto redirectTo = [](const std::string& location) {
    return Answer(HttpResponse(307, "", "Location: " + location + "\r\n"));
  };
  // Three redirecting servers: one from https to http, one from https to https, and one from http
  // to https.
  FaultServer downgrade(redirectTo(plain.Url("/download.php")), TlsChannels(served));
  FaultServer staysSecure(redirectTo(secure.Url("/download.php", "https")), TlsChannels(served));
  FaultServer upgrade(redirectTo(secure.Url("/download.php", "https")));

  EXPECT_FALSE(Posts(downgrade.Url("/download.php", "https")));
  // The plain server received no request at all, not even a head.
  EXPECT_TRUE(plain.Requests().empty()) << "nothing was sent in the clear";
  EXPECT_TRUE(Posts(staysSecure.Url("/download.php", "https")));
  // A redirect from plain text up to TLS is followed.
  EXPECT_TRUE(Posts(upgrade.Url("/download.php")));
}

TEST_F(Tls, TheListComesOverHttps) {
  const CertificateFiles served = Certificate("server");
  m_environment.Set("SSL_CERT_FILE", served.certificate.string());
  FaultServer server(Answer(HttpResponse(200, "h\nsite,https://127.0.0.1/\n")),
                     TlsChannels(served));
  ClearDataArea();
  // The download reads the server address from the data area.
  AppendPair("server_url", server.Url("/tq/file/", "https"));
  // An empty result means the download reported no error.
  EXPECT_EQ(DownloadSiteList(), "");
  // One site is loaded, because the first line h is not counted as a site.
  EXPECT_EQ(LoadSiteList(), 1);
  ASSERT_EQ(GetSiteCount(), 1);
  EXPECT_EQ(GetSiteUrl(0), "https://127.0.0.1/");
}

}  // namespace
