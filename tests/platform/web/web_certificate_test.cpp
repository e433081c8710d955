// HTTPS replies are only accepted from a server whose certificate the system trusts.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/web/web_request.h"
#include "platform/web/web_test_support.h"

namespace {

using Platform::WebRequest;
using Platform::WebResult;

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};

// An HTTPS server on 127.0.0.1 with a certificate it signed itself, made fresh for each test.
class SelfSignedServer {
 public:
  SelfSignedServer() {
    key_.reset(EVP_EC_gen("P-256"));
    certificate_.reset(X509_new());
    if (!key_ || !certificate_) throw std::runtime_error("cannot make a test certificate");
    X509* cert = certificate_.get();
    // X.509 stores the version as one less than its usual name, so 2 makes a v3 certificate.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Both offsets are seconds from now: the certificate is valid from this moment for one hour.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key_.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer is the certificate's own subject and the signature below uses its own key, so no
    // authority the system knows stands behind it.
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the fields set above; a later change to one
    // of them would make it invalid.
    if (X509_sign(cert, key_.get(), EVP_sha256()) == 0)
      throw std::runtime_error("cannot sign the test certificate");

    server_ = std::make_unique<httplib::SSLServer>(cert, key_.get());
    if (!server_->is_valid()) throw std::runtime_error("the HTTPS test server cannot start");
    // The handler runs on a thread of the server while the test reads the count, hence the atomic;
    // it also captures this, so the object must stay where it was built.
    server_->Get("/brisk/project", [this](const httplib::Request&, httplib::Response& response) {
      ++answered_;
      response.set_content(R"({"ProjectConfig": {}})", "application/json");
    });
    // Binding happens here rather than on the thread, so the port is known and a failure can throw
    // before any test uses baseUrl().
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the HTTPS test server cannot bind 127.0.0.1");
    thread_ = std::jthread([this] { server_->listen_after_bind(); });
  }
  // stop() ends listen_after_bind(); without it the join in thread_'s destructor would wait
  // forever.
  ~SelfSignedServer() { server_->stop(); }
  SelfSignedServer(const SelfSignedServer&) = delete;
  SelfSignedServer& operator=(const SelfSignedServer&) = delete;

  std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }
  int answered() const { return answered_; }

 private:
  std::unique_ptr<EVP_PKEY, KeyDeleter> key_;
  std::unique_ptr<X509, CertificateDeleter> certificate_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::atomic<int> answered_ = 0;
  std::jthread thread_;  // last: joined before the server goes
};

TEST(WebCertificate, SelfSignedServerIsRefusedBeforeTheRequestIsSent) {
  SelfSignedServer server;
  Platform::Engine engine;
  WebRequest request = WebRequest::Get(server.baseUrl() + "/brisk/project?pid=37");
  request.SetRequestHeader("signature", WebTesting::kSignature);
  (void)request.Send();
  ASSERT_TRUE(WebTesting::PumpUntil(engine, [&] { return request.isDone(); }));

  EXPECT_EQ(request.result(), WebResult::ConnectionError);
  // A port nobody listens on also gives ConnectionError, so the text has to show that the
  // certificate was the cause.
  EXPECT_NE(request.error().find("certificate"), std::string::npos) << request.error();
  EXPECT_TRUE(request.text().empty());
  // The handshake failed, so the signature never reached the untrusted server.
  EXPECT_EQ(server.answered(), 0);
}

}  // namespace
