/*
 * Builds web requests and hands them over: the factories fill a RequestDescription, the setters
 * change it, and Send submits a copy of it to WebSystem. The outcome comes back through state_,
 * which the request, its copies and the submitted job share, so result() reads InProgress until
 * WebSystem delivers. Changes made after Send do not reach the transfer.
 */
#include "platform/web/web_request.h"

#include <cctype>

#include "platform/web/web_system.h"

namespace Platform {

std::string_view WebResultName(WebResult result) {
  switch (result) {
    case WebResult::InProgress:
      return "InProgress";
    case WebResult::Success:
      return "Success";
    case WebResult::ConnectionError:
      return "ConnectionError";
    case WebResult::ProtocolError:
      return "ProtocolError";
    case WebResult::DataProcessingError:
      return "DataProcessingError";
  }
  return "InProgress";
}

WebRequest WebRequest::Get(std::string url) {
  RequestDescription description;
  description.url = std::move(url);
  return WebRequest(std::move(description));
}

WebRequest WebRequest::Post(std::string url,
                            std::vector<std::pair<std::string, std::string>> formFields) {
  RequestDescription description;
  description.method = RequestDescription::Method::Post;
  description.url = std::move(url);
  description.form = std::move(formFields);
  return WebRequest(std::move(description));
}

WebRequest WebRequest::Download(std::string url, std::filesystem::path file) {
  RequestDescription description;
  description.url = std::move(url);
  description.downloadFile = std::move(file);
  return WebRequest(std::move(description));
}

// Works byte by byte: a space becomes %20, and a two-byte UTF-8 letter becomes two escapes, C3 A9
// giving %C3%A9.
std::string WebRequest::EscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // std::isalnum is undefined for negative values, which a plain char above 0x7F can be.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  // Names are compared exactly, so "signature" and "Signature" would be two headers.
  for (auto& header : description_.headers) {
    if (header.first == name) {
      header.second = std::move(value);
      return;
    }
  }
  description_.headers.emplace_back(std::move(name), std::move(value));
}

WaitUntil WebRequest::Send() {
  if (!state_->sent) {
    state_->sent = true;
    Engine::Current().System<WebSystem>().Submit(description_, state_);
  }
  // The waiter holds its own reference to the state, so it can outlive this request.
  std::shared_ptr<WebRequestState> state = state_;
  return WaitUntil{[state] { return state->done; }};
}

}  // namespace Platform
