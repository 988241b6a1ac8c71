#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "support/FaultServer.h"

// A certificate and its private key, as PEM files.
struct CertificateFiles {
  std::filesystem::path certificate;
  std::filesystem::path key;
};

// Makes a self-signed certificate in dir, named name.pem and name.key, for
// the subject alternative name given (e.g. "IP:127.0.0.1"), valid from
// validFrom to validTo relative to now (negative: in the past).
CertificateFiles MakeSelfSignedCertificate(const std::filesystem::path& dir,
                                           const std::string& name,
                                           const std::string& subjectAltName,
                                           std::chrono::seconds validFrom,
                                           std::chrono::seconds validTo);

// Serves TLS with the certificate on each accepted connection, for
// FaultServer. A failed handshake drops the connection.
ChannelMaker TlsChannels(const CertificateFiles& files);
