// The reference project server's own life cycle, as the integration tests drive it.

#include "apps/project_server/project_server.h"

#include <gtest/gtest.h>

#include "platform/base/temp_folder.h"

namespace {

TEST(ProjectServer, StopRightAfterStartingEndsTheServingThread) {
  TempFolder folder;
  ProjectServer::ServerOptions options;
  options.port = 0;
  options.dataFolder = folder.path();
  options.signature = "a-signature-only-this-test-knows-00000";
  // The stop often lands before the accept loop has started; each round must still end.
  for (int round = 0; round < 50; ++round) {
    ProjectServer::Server server(options);
    ASSERT_TRUE(server.Bind());
    EXPECT_GT(server.port(), 0);
    server.ServeInBackground();
    server.Stop();
  }
}

}  // namespace
