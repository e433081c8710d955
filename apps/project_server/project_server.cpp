#include "apps/project_server/project_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/reflect/codec.h"
#include "platform/reflect/type_builder.h"
#include "shared/project_records.h"

namespace ProjectServer {

namespace {

using MirelGames::Shared::ErrorResponse;
using MirelGames::Shared::MessageResponse;

void ReplyError(httplib::Response& response, int status, std::string detail) {
  ErrorResponse error;
  error.detail = std::move(detail);
  response.status = status;
  response.set_content(Platform::Codec<ErrorResponse>::Write(error).dump(), "application/json");
}

// Compares every byte whatever the first difference, so the time taken tells nothing of the
// expected value.
bool SignatureMatches(const httplib::Request& request, const std::string& expected) {
  if (expected.empty() || request.get_header_value_count("signature") != 1) return false;
  const std::string given = request.get_header_value("signature");
  if (given.size() != expected.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < given.size(); ++i) {
    difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  }
  return difference == 0;
}

bool IsKnownPlatform(const std::string& platform) {
  return platform == "Google" || platform == "Apple" || platform == "Amazon" || platform == "UDP";
}

// 1 to `maxLength` characters, each a letter, a digit or one of `others`.
bool IsToken(const std::string& text, std::size_t maxLength, std::string_view others) {
  if (text.empty() || text.size() > maxLength) return false;
  for (const char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && others.find(c) == others.npos) return false;
  }
  return true;
}

bool IsWholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Why a review request cannot be stored, empty when it can. Each field must come exactly once:
// a second copy would be a second, unchecked opinion of what was meant.
std::string ReviewRefusal(const httplib::Request& request) {
  for (const char* key : {"pid", "platform", "version", "rating", "review"}) {
    if (request.get_param_value_count(key) != 1) return std::string(key) + " must be given once";
  }
  if (request.get_header_value_count("userid") != 1) return "userid must be given once";
  if (!IsWholeNumber(request.get_param_value("pid"))) return "pid must be a project number";
  if (!IsKnownPlatform(request.get_param_value("platform")))
    return "platform must be Google, Apple, Amazon or UDP";
  if (!IsToken(request.get_param_value("version"), 32, ".-+_"))
    return "version must be 1 to 32 letters, digits or . - + _";
  if (!IsToken(request.get_header_value("userid"), 64, "-_"))
    return "userid must be 1 to 64 letters, digits, - or _";
  const std::string rating = request.get_param_value("rating");
  // The slider goes from 0 to 5 stars, and the feedback form alone may send 0.
  if (rating.size() != 1 || rating[0] < '0' || rating[0] > '5')
    return "rating must be a whole number from 0 to 5";
  if (request.get_param_value("review").size() > kMaxReviewBytes)
    return "review must be at most " + std::to_string(kMaxReviewBytes) + " bytes";
  return {};
}

bool IEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Format(const std::tm& time, const char* format) {
  char buffer[64];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &time);
  return std::string(buffer, length);
}

// A zone name such as "Europe/Amsterdam": letters, digits and _+-/ with no empty or dot part,
// present in the system's zone database.
bool IsKnownZone(const std::string& zone) {
  if (zone.empty() || zone.size() > 64 || zone.front() == '/' || zone.find("..") != zone.npos)
    return false;
  for (const char c : zone) {
    const auto byte = static_cast<unsigned char>(c);
    if (!std::isalnum(byte) && c != '_' && c != '+' && c != '-' && c != '/') return false;
  }
  return std::filesystem::is_regular_file(std::filesystem::path("/usr/share/zoneinfo") / zone);
}

// The C library reads the zone from TZ only: the lookups are serialised and TZ is put back.
std::tm LocalTimeIn(const std::string& zone, std::time_t now) {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  const char* previous = std::getenv("TZ");
  const std::string saved = previous ? previous : "";
  setenv("TZ", zone.c_str(), 1);
  tzset();
  std::tm local{};
  localtime_r(&now, &local);
  if (previous) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  return local;
}

// The address the client reached us at, from its Host header when that is a plain host and
// port, otherwise our own.
std::string ClientBaseUrl(const httplib::Request& request, const std::string& own) {
  const std::string host = request.get_header_value("Host");
  if (host.empty() || host.size() > 255 || request.get_header_value_count("Host") != 1) return own;
  for (const char c : host) {
    const auto byte = static_cast<unsigned char>(c);
    if (!std::isalnum(byte) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']') return own;
  }
  return "http://" + host;
}

// Campaign videos are named in the stored record relative to the server ("videos/a.mp4"), so
// the record works on any port; the reply names them in full.
std::string WithFullVideoAddresses(const std::string& stored, const std::string& baseUrl) {
  Platform::Json record = Platform::Json::parse(stored, nullptr, false);
  if (record.is_discarded() || !record.is_object()) return stored;
  bool changed = false;
  for (auto& [key, campaigns] : record.items()) {
    if (!IEquals(key, "CampaignsData") || !campaigns.is_array()) continue;
    for (auto& campaign : campaigns) {
      if (!campaign.is_object()) continue;
      for (auto& [field, value] : campaign.items()) {
        if (!IEquals(field, "VideoURL") || !value.is_string()) continue;
        const std::string address = value.get<std::string>();
        if (address.empty() || address.find("://") != std::string::npos) continue;
        value = baseUrl + "/" +
                address.substr(address.find_first_not_of('/') == std::string::npos
                                   ? address.size()
                                   : address.find_first_not_of('/'));
        changed = true;
      }
    }
  }
  return changed ? record.dump() : stored;
}

}  // namespace

std::string ReadSignatureFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  const auto first = line.find_first_not_of(" \t\r\n");
  if (first == line.npos) return {};
  const auto last = line.find_last_not_of(" \t\r\n");
  return line.substr(first, last - first + 1);
}

Server::Server(ServerOptions options)
    : options_(std::move(options)),
      http_(std::make_unique<httplib::Server>()),
      reviews_(options_.reviewsFile) {
  timeShift_ = options_.timeShiftSeconds;
  http_->set_payload_max_length(kMaxRequestBodyBytes);
  // A worker serves one connection at a time, kept alive between requests: with a handful of
  // workers, clients beyond them would wait in line for seconds.
  http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  http_->set_socket_options([this](int socket) {
    httplib::default_socket_options(socket);
    listeningSocket_ = socket;
  });
  // httplib refuses an oversize body itself, with an empty reply: say why, as the routes do.
  http_->set_error_handler(httplib::Server::HandlerWithResponse(
      [](const httplib::Request&, httplib::Response& response) {
        if (response.status != 413 || !response.body.empty())
          return httplib::Server::HandlerResponse::Unhandled;
        ReplyError(
            response, 413,
            "The request body is larger than " + std::to_string(kMaxRequestBodyBytes) + " bytes");
        return httplib::Server::HandlerResponse::Handled;
      }));
  AddRoutes();
}

Server::~Server() {
  Stop();
}

bool Server::Bind() {
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.host);
    if (port_ <= 0) return false;
  } else {
    if (!http_->bind_to_port(options_.host, options_.port)) return false;
    port_ = options_.port;
  }
  // httplib listens with a backlog of 5: a burst of new connections overflows it and some of
  // them fail. Listening again only enlarges the queue.
  return ::listen(listeningSocket_, SOMAXCONN) == 0;
}

void Server::Serve() {
  http_->listen_after_bind();
}

void Server::ServeInBackground() {
  serving_ = true;
  thread_ = std::jthread([this] {
    Serve();
    serving_ = false;
  });
}

void Server::Stop() {
  // httplib ignores a stop that comes before its accept loop runs, and the loop would then
  // never end: stop again until the serving thread is done.
  while (serving_) {
    http_->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  http_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string Server::lastProjectTarget() const {
  std::lock_guard lock(mutex_);
  return lastProjectTarget_;
}

void Server::AddRoutes() {
  http_->Get("/brisk/project",
             [this](const httplib::Request& request, httplib::Response& response) {
               ++projectRequests_;
               {
                 std::lock_guard lock(mutex_);
                 lastProjectTarget_ = request.method + " " + request.target;
               }
               lastProjectSigned_ = SignatureMatches(request, options_.signature);
               if (!lastProjectSigned_) {
                 ReplyError(response, 401, "Invalid signature");
                 return;
               }
               const std::string pid = request.get_param_value("pid");
               const std::string platform = request.get_param_value("platform");
               if (!IsWholeNumber(pid)) {
                 ReplyError(response, 400, "pid must be a project number");
                 return;
               }
               if (!IsKnownPlatform(platform)) {
                 ReplyError(response, 400, "platform must be Google, Apple, Amazon or UDP");
                 return;
               }
               const auto file = options_.dataFolder / "projects" / (pid + ".json");
               if (!std::filesystem::is_regular_file(file)) {
                 ReplyError(response, 404, "Project not found");
                 return;
               }
               // The stored record, one for every platform and version, with its campaign
               // videos named in full.
               response.set_content(
                   WithFullVideoAddresses(ReadWholeFile(file), ClientBaseUrl(request, baseUrl())),
                   "application/json");
             });

  http_->Post("/review/add", [this](const httplib::Request& request, httplib::Response& response) {
    if (!SignatureMatches(request, options_.signature)) {
      ReplyError(response, 401, "Invalid signature");
      return;
    }
    const std::string refusal = ReviewRefusal(request);
    if (!refusal.empty()) {
      ReplyError(response, 400, refusal);
      return;
    }
    Platform::Json line = Platform::Json::object();
    line["pid"] = request.get_param_value("pid");
    line["platform"] = request.get_param_value("platform");
    line["version"] = request.get_param_value("version");
    line["userid"] = request.get_header_value("userid");
    line["rating"] = std::stoi(request.get_param_value("rating"));
    line["review"] = request.get_param_value("review");
    std::string text;
    try {
      text = line.dump();
    } catch (const Platform::Json::type_error&) {
      ReplyError(response, 400, "review must be UTF-8 text");
      return;
    }
    if (!reviews_.Append(text)) {
      ReplyError(response, 500, "The review could not be stored");
      return;
    }
    MessageResponse reply;
    reply.message = "Review added";
    response.set_content(Platform::Codec<MessageResponse>::Write(reply).dump(), "application/json");
  });

  http_->Get("/utilities/getServerTime.php",
             [this](const httplib::Request&, httplib::Response& response) {
               const std::time_t now = std::time(nullptr) + timeShift_;
               std::tm utc{};
               gmtime_r(&now, &utc);
               response.set_content(Format(utc, "%Y-%m-%d %H:%M:%S"), "text/plain");
             });

  http_->Get("/api/Time/current/zone",
             [this](const httplib::Request& request, httplib::Response& response) {
               const std::string zone = request.get_param_value("timeZone");
               if (!IsKnownZone(zone)) {
                 ReplyError(response, 400, "Unknown time zone");
                 return;
               }
               const std::tm local = LocalTimeIn(zone, std::time(nullptr) + timeShift_);
               Platform::Json reply = Platform::Json::object();
               reply["dateTime"] = Format(local, "%Y-%m-%dT%H:%M:%S");
               reply["timeZone"] = zone;
               // dateTime is the zone's wall clock; with the offset it is one instant.
               const long east = local.tm_gmtoff;
               char offset[24];
               std::snprintf(offset, sizeof offset, "%c%02ld:%02ld", east < 0 ? '-' : '+',
                             std::labs(east) / 3600, std::labs(east) % 3600 / 60);
               reply["utcOffset"] = offset;
               response.set_content(reply.dump(), "application/json");
             });

  // httplib refuses paths that leave the folder.
  if (std::filesystem::is_directory(options_.videosFolder)) {
    http_->set_mount_point("/videos", options_.videosFolder.string());
  }
}

}  // namespace ProjectServer
