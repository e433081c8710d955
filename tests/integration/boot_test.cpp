// The start-up the program and these tests share, seen before the first frame: the UI takes
// input, the project identity and the server's address are set, and a returning player's save
// is already loaded.

#include <gtest/gtest.h>

#include "app/game_boot.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "game_fixture.h"
#include "platform/ui/ui_input.h"
#include "shared/shared_constants.h"
#include "shared/shared_utils.h"

namespace Thief::Testing {
namespace {

using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::SaveData;

class GameBootTest : public GameFixture {};

TEST_F(GameBootTest, BeforeTheFirstFrameTheUiTakesInputAndTheSaveIsLoaded) {
  // The player's earlier session reached level 4.
  ASSERT_TRUE(BootGame(engine(), {}).ok());
  SaveData::Instance->Level = 4;
  ASSERT_TRUE(Brisk_SaveSystem::SaveProgress());
  Restart();

  BootSettings settings;
  settings.server = server_.baseUrl();
  ASSERT_TRUE(BootGame(engine(), settings).ok());
  EXPECT_NE(engine().FindSystem<Platform::UiInput>(), nullptr) << "a first click would be lost";
  EXPECT_EQ(MirelGames::Shared::SharedUtils::ProjectID, 37);
  EXPECT_EQ(MirelGames::Shared::SharedConstants::CORE_URL, server_.baseUrl());
  ASSERT_TRUE(SaveData::Instance);
  EXPECT_EQ(SaveData::Instance->Level, 4);
  EXPECT_EQ(ActiveScene(), "SplashScreen");
}

}  // namespace
}  // namespace Thief::Testing
