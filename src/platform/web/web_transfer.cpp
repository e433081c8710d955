// One transfer on libcurl: PerformTransfer of web_system.h.

#include <curl/curl.h>

#include <memory>
#include <regex>
#include <string>

#include "platform/storage/atomic_file.h"
#include "platform/web/web_system.h"

namespace Platform {

namespace {

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What the curl callbacks share with PerformTransfer; curl passes its address back as their user
// pointer.
struct Transfer {
  std::string body;
  std::size_t maxBodyBytes = 0;
  bool bodyTooLarge = false;
  std::string statusLine;  // of the last reply, e.g. "HTTP/1.1 404 Not Found"
  std::stop_token stop;
};

// Gathers the body in memory. The limit is checked before appending, so body never grows past
// maxBodyBytes: with a limit of 10 and 8 bytes held, a piece of 3 is refused. The flag tells this
// refusal from other write errors.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
    transfer.bodyTooLarge = true;
    return 0;  // curl stops with a write error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

// curl hands over one header line per call, not null-terminated and with its line ending. A later
// status line replaces an earlier one, so after "100 Continue" the final reply's line stays.
// Returning a count other than the one given would make curl abort.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  const std::string_view line(data, bytes);
  if (line.starts_with("HTTP/")) {
    transfer.statusLine = std::string(line);
    while (!transfer.statusLine.empty() &&
           (transfer.statusLine.back() == '\r' || transfer.statusLine.back() == '\n')) {
      transfer.statusLine.pop_back();
    }
  }
  return bytes;
}

// A non-zero return makes curl abort; this is how WebSystem's stop request reaches a running
// transfer.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

// Turns 2.5 into 2500 and anything not above zero into 0, which curl takes as its default connect
// timeout or, for the whole transfer, as no limit.
long Milliseconds(double seconds) {
  return seconds <= 0.0 ? 0L : static_cast<long>(seconds * 1000.0);
}

// curl's texts say how long the attempt took ("after 3 ms"); that differs from run to run and
// would make two runs' logs differ.
std::string WithoutElapsedTime(const std::string& detail) {
  // Cuts "timed out after 3001 milliseconds" down to "timed out".
  static const std::regex kElapsed(" after [0-9]+ (ms|milliseconds)");
  return std::regex_replace(detail, kElapsed, "");
}

WebResponse Failure(WebResult result, long code, std::string error) {
  WebResponse response;
  response.result = result;
  response.responseCode = code;
  response.error = std::move(error);
  return response;
}

}  // namespace

WebResponse PerformTransfer(const RequestDescription& description, std::stop_token stop) {
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return Failure(WebResult::ConnectionError, 0, "Cannot start a web transfer");
  CURL* handle = curl.get();

  Transfer transfer;
  transfer.maxBodyBytes = description.maxBodyBytes;
  transfer.stop = stop;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(handle, CURLOPT_URL, description.url.c_str());
  // An address with another scheme, such as file:, fails in curl and comes out as ConnectionError.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed: curl would send our headers (credentials) to the new host.
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // a worker thread must not get signals
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                   Milliseconds(description.connectTimeoutSeconds));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, Milliseconds(description.timeoutSeconds));
  // Refuses a reply by its announced length; OnBody covers replies that announce none.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(description.maxBodyBytes));
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  // Progress callbacks are off by default; without this OnProgress would not be called.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);

  std::unique_ptr<curl_slist, SlistDeleter> headers;
  for (const auto& [name, value] : description.headers) {
    const std::string line = name + ": " + value;
    // curl_slist_append copies the line and returns the list's head, or null with the old list
    // still owned by headers.
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (!grown) return Failure(WebResult::ConnectionError, 0, "Out of memory");
    (void)headers.release();
    // Once the list has an entry, grown is the same pointer headers held, so a reset without the
    // release would free the list just extended.
    headers.reset(grown);
  }
  if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

  // Declared outside the branch because curl keeps only a pointer to the POSTFIELDS data: the text
  // must live until curl_easy_perform returns.
  std::string form;
  if (description.method == RequestDescription::Method::Post) {
    for (const auto& [name, value] : description.form) {
      // Fields a = "1 2" and b = "x&y" give a=1%202&b=x%26y.
      if (!form.empty()) form += '&';
      form += WebRequest::EscapeURL(name) + '=' + WebRequest::EscapeURL(value);
    }
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
  }

  const CURLcode code = curl_easy_perform(handle);
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);

  // The texts below come from curl and the reply's status line; the request headers never
  // reach them.
  if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    // Decided before the general check: curl reports OnBody's refusal as a write error, which
    // would come out as ConnectionError below.
    return Failure(WebResult::DataProcessingError, status,
                   "The reply from " + description.url + " is larger than " +
                       std::to_string(description.maxBodyBytes) + " bytes");
  }
  // Timeouts, failed certificate checks and a requested stop end here too.
  if (code != CURLE_OK) {
    const std::string detail =
        WithoutElapsedTime(errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code));
    return Failure(WebResult::ConnectionError, status,
                   "Cannot reach " + description.url + ": " + detail);
  }
  // To curl a reply with an HTTP error status is a completed transfer, so it is sorted out here. A
  // 302 lands here as well, since redirects are not followed. The body is kept for the caller.
  if (status < 200 || status >= 300) {
    WebResponse response = Failure(
        WebResult::ProtocolError, status,
        transfer.statusLine.empty() ? "HTTP " + std::to_string(status) : transfer.statusLine);
    response.body = std::move(transfer.body);
    return response;
  }

  WebResponse response;
  response.result = WebResult::Success;
  response.responseCode = status;
  if (description.downloadFile) {
    // Reached only after a 2xx reply, so an error page does not replace the file.
    const Status written =
        WriteFileAtomic(*description.downloadFile, transfer.body, Durability::NoFlush);
    if (!written.ok()) {
      return Failure(WebResult::DataProcessingError, status,
                     "Cannot store the download of " + description.url + ": " + written.error());
    }
  } else {
    response.body = std::move(transfer.body);
  }
  return response;
}

}  // namespace Platform
