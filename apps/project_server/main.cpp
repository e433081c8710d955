// project_server: the reference project server on 127.0.0.1.
//
//   project_server [--port 8080] [--data assets/Server] [--signature TEXT | --signature-file F]

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "apps/project_server/project_server.h"

// Turns the command line into ServerOptions, fills in the signature and folders, then binds and
// serves on the calling thread. Defaults are derived only after parsing, and Bind must succeed
// before Serve. Exit code 2 means no signature, 1 a failed bind.
int main(int argc, char** argv) {
  CLI::App app{"The reference project server"};
  ProjectServer::ServerOptions options;
  options.dataFolder = THIEF_ASSETS_DIR "/Server";
  std::filesystem::path signatureFile;
  std::string videos;
  std::string reviews = "reviews.jsonl";
  app.add_option("--host", options.host, "address to bind (loopback by default)");
  app.add_option("--port", options.port, "port; 0 picks a free one");
  app.add_option("--data", options.dataFolder, "folder holding projects/<pid>.json");
  app.add_option("--videos", videos, "folder of campaign videos (default: <data>/videos)");
  app.add_option("--reviews", reviews, "JSON-lines file the reviews are appended to");
  auto* signature = app.add_option("--signature", options.signature, "the expected signature");
  app.add_option("--signature-file", signatureFile,
                 "file holding the expected signature (default: <data>/signature.txt)")
      ->excludes(signature);
  app.add_option("--time-shift", options.timeShiftSeconds,
                 "seconds the time services' clock is moved (negative: back)");
  // The macro itself returns from main on --help or a bad argument.
  CLI11_PARSE(app, argc, argv);

  if (options.signature.empty()) {
    if (signatureFile.empty()) signatureFile = options.dataFolder / "signature.txt";
    options.signature = ProjectServer::ReadSignatureFile(signatureFile);
    // With an empty expected signature SignatureMatches refuses every request, so the project and
    // review routes could only answer 401.
    if (options.signature.empty()) {
      std::cerr << "No signature in " << signatureFile << "\n";
      return 2;
    }
  }
  // Follows --data: with --data /srv and no --videos this is /srv/videos.
  options.videosFolder =
      videos.empty() ? options.dataFolder / "videos" : std::filesystem::path(videos);
  options.reviewsFile = reviews;

  ProjectServer::Server server(options);
  if (!server.Bind()) {
    std::cerr << "Cannot listen on " << options.host << ":" << options.port << "\n";
    return 1;
  }
  // Comes after Bind so --port 0 shows the port picked; endl flushes it before Serve blocks.
  std::cout << "Listening on " << server.baseUrl() << std::endl;
  server.Serve();
  return 0;
}
