/*
 * Makes throwaway TLS material and a server-side channel factory for FaultServer.
 * MakeSelfSignedCertificate generates an elliptic-curve key and builds an X.509 v3 certificate
 * that is its own issuer, marked as a CA, with the given subject alternative name and validity
 * window; it signs the certificate with SHA-256 and writes it and the key as PEM files.
 * TlsChannels loads those two files into one SSL_CTX and returns a function that runs the server
 * handshake on each accepted socket and wraps the result in a TlsChannel. Smart pointers with
 * custom deleters free the OpenSSL objects and close files when a throw leaves early.
 */
#include "TlsFixtures.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// These deleters let unique_ptr and shared_ptr release OpenSSL objects and FILE handles on every
// exit path, including the throws below.
struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
struct ContextDeleter {
  void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The context names the certificate as both subject and issuer; the "hash" subject key identifier
// is computed from the subject's public key, so the key must already be set on the certificate
// before this is called. X509_add_ext adds a copy, so the built extension is freed here.
void AddExtension(X509* certificate, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  if (extension == nullptr) throw std::runtime_error("bad certificate extension " + value);
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

// The file is truncated or created. In the PEM writes below, the returned pointer is a temporary,
// so each file is closed at the end of its statement and is complete before the function returns.
std::unique_ptr<std::FILE, FileCloser> OpenForWriting(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot write " + path.string());
  return file;
}

class TlsChannel : public Channel {
 public:
  // Owns the SSL object and frees it in the destructor; the socket it was given is not closed
  // here.
  TlsChannel(SSL* ssl) : m_ssl(ssl) {}
  ~TlsChannel() override {
    // A handshake that completed gets a close_notify; an abandoned one is freed without attempting
    // a shutdown.
    if (!m_abandoned) SSL_shutdown(m_ssl);
    SSL_free(m_ssl);
  }
  long Read(char* data, std::size_t size) override {
    return SSL_read(m_ssl, data, static_cast<int>(size));
  }
  bool Write(const char* data, std::size_t size) override {
    // A zero-length write succeeds without calling OpenSSL; any other write counts only if
    // SSL_write took every byte in the one call.
    return size == 0 || SSL_write(m_ssl, data, static_cast<int>(size)) == static_cast<int>(size);
  }
  void Abandon() override { m_abandoned = true; }

 private:
  SSL* m_ssl;
  bool m_abandoned = false;
};

}  // namespace

CertificateFiles MakeSelfSignedCertificate(const std::filesystem::path& dir,
                                           const std::string& name,
                                           const std::string& subjectAltName,
                                           std::chrono::seconds validFrom,
                                           std::chrono::seconds validTo) {
  std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
  std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
  if (!key || !certificate) throw std::runtime_error("cannot make a key");
  // Version value 2 means X.509 v3, the version that may carry the extensions added below.
  X509_set_version(certificate.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
  // Both bounds are offsets in seconds from now; a negative value puts the bound in the past, so
  // from -2 days to -1 day gives an expired certificate.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), validFrom.count());
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), validTo.count());
  X509_NAME* subject = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Torvane test server"), -1, -1,
                             0);
  X509_set_issuer_name(certificate.get(), subject);
  X509_set_pubkey(certificate.get(), key.get());
  // The subject key identifier needs the public key set just above.
  AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(certificate.get(), NID_subject_key_identifier, "hash");
  AddExtension(certificate.get(), NID_subject_alt_name, subjectAltName);
  if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) {
    throw std::runtime_error("cannot sign the certificate");
  }
  // A later call with the same name in the same directory overwrites both files.
  CertificateFiles files{dir / (name + ".pem"), dir / (name + ".key")};
  PEM_write_X509(OpenForWriting(files.certificate).get(), certificate.get());
  PEM_write_PrivateKey(OpenForWriting(files.key).get(), key.get(), nullptr, nullptr, 0, nullptr,
                       nullptr);
  return files;
}

ChannelMaker TlsChannels(const CertificateFiles& files) {
  // OpenSSL writes to the socket without MSG_NOSIGNAL; a client that hangs
  // up must not kill the test program.
  std::signal(SIGPIPE, SIG_IGN);
  // The shared_ptr is copied into the returned function, so the context lives as long as any copy
  // of it and is freed with the last one.
  std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_server_method()), ContextDeleter());
  if (!context ||
      SSL_CTX_use_certificate_file(context.get(), files.certificate.c_str(), SSL_FILETYPE_PEM) !=
          1 ||
      SSL_CTX_use_PrivateKey_file(context.get(), files.key.c_str(), SSL_FILETYPE_PEM) != 1) {
    throw std::runtime_error("cannot load the test certificate");
  }
  return [context](int socket) -> std::unique_ptr<Channel> {
    SSL* ssl = SSL_new(context.get());
    if (ssl == nullptr) return nullptr;
    SSL_set_fd(ssl, socket);
    auto channel = std::make_unique<TlsChannel>(ssl);
    // On a failed handshake the channel is abandoned and destroyed here, which frees the SSL; the
    // null result tells FaultServer to drop the connection.
    if (SSL_accept(ssl) != 1) {
      channel->Abandon();
      return nullptr;
    }
    return channel;
  };
}
