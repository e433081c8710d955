#pragma once
// Web requests: GET, POST with form fields, headers, download of the body into a file. The
// transfer runs on the web worker thread; the outcome is delivered on the main thread by the
// engine's WebSystem at the start of a frame, no earlier than the moment the request was sent
// plus the services script's web latency. A routine waits for it with
//
//   WebRequest request = WebRequest::Get(url);
//   request.SetRequestHeader("signature", signature);
//   co_await request.Send();
//   if (request.result() == WebResult::Success) Use(request.text());
//
// Error texts name the address and the reason, never the request headers (they may carry
// credentials).

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/routine.h"

namespace Platform {

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

std::string_view WebResultName(WebResult result);

// What the worker needs to run one transfer; copied to the worker when the request is sent.
struct RequestDescription {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::pair<std::string, std::string>> form;  // POST only, sent url-encoded
  std::optional<std::filesystem::path> downloadFile;      // the body goes here on success
  double connectTimeoutSeconds = 10.0;
  double timeoutSeconds = 30.0;  // the whole transfer
  std::size_t maxBodyBytes = 16u * 1024u * 1024u;
};

struct WebResponse {
  WebResult result = WebResult::InProgress;
  long responseCode = 0;  // 0 when no reply arrived
  std::string body;       // empty after a download into a file
  std::string error;      // empty on success
};

// The state shared by a request and the system that completes it (main thread only).
struct WebRequestState {
  bool sent = false;
  bool done = false;
  WebResponse response;
};

class WebRequest {
 public:
  static WebRequest Get(std::string url);
  static WebRequest Post(std::string url,
                         std::vector<std::pair<std::string, std::string>> formFields);
  // Downloads the body into `file`, replacing it atomically only when the transfer succeeds.
  static WebRequest Download(std::string url, std::filesystem::path file);

  // Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~.
  static std::string EscapeURL(std::string_view text);

  void SetRequestHeader(std::string name, std::string value);
  void SetConnectTimeout(double seconds) { description_.connectTimeoutSeconds = seconds; }
  void SetTimeout(double seconds) { description_.timeoutSeconds = seconds; }
  void SetMaxBodyBytes(std::size_t bytes) { description_.maxBodyBytes = bytes; }

  // Hands the request to the current engine's web worker; the returned waiter can be
  // co_awaited by a routine and ends when the outcome has been delivered. Sending twice does
  // nothing more.
  WaitUntil Send();

  const std::string& url() const { return description_.url; }
  bool isDone() const { return state_->done; }
  WebResult result() const { return state_->response.result; }
  long responseCode() const { return state_->response.responseCode; }
  const std::string& text() const { return state_->response.body; }
  const std::string& error() const { return state_->response.error; }

 private:
  explicit WebRequest(RequestDescription description) : description_(std::move(description)) {}

  RequestDescription description_;
  std::shared_ptr<WebRequestState> state_ = std::make_shared<WebRequestState>();
};

}  // namespace Platform
