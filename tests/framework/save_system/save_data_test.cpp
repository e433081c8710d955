/*
 * Checks the JSON text of a record, the short text for coin amounts, and the operations that
 * change coins and gems. Those operations and GetCoins work on SaveData::Instance, not on the
 * record they are called on, so several tests call them on a second record to tell the two apart.
 * A changed balance goes straight to the save file, which the fixture's folder and log make
 * visible. The two JSON tests touch no shared state and therefore do without the fixture.
 */
#include "framework/save_system/save_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/save_system/brisk_save_system.h"
#include "save_system_fixture.h"

namespace MirelGames::Briskwork::Controllers {
namespace {

using SaveDataTest = SaveSystemTest;

TEST(SaveDataJson, FreshRecordIsTheSerializerText) {
  EXPECT_EQ(ToJson(SaveData{}), kFreshRecordJson);
}

// The whole text is compared, so renaming or reordering a key fails the test. 0.1f must come out
// as 0.1, not as the longer digits it gets when widened to a double (0.10000000149...).
TEST(SaveDataJson, EveryFieldKeepsItsKeyOrderAndForm) {
  SaveData record;
  record.MusicVolume = 0.5f;
  record.SFXVolume = 0.1f;
  record.GraphicsQuality = 0;
  record.RemoveAds = true;
  record.UnlockLevels = true;
  record.UnlockPlayers = true;
  record.Level = 12;
  record.Coins = -3;
  record.Gems = 40;
  record.PlayersData = {PlayerData(true), PlayerData(false)};
  record.MirelAdsCounter = 5;
  record.MirelAdsConditionalCounter = 6;
  record.DailyRewardClaimTime = "05/01/2024 10:00:00";
  record.RewardDay = 3;
  record.PurchasedTransactions = {"TX1", "TX7"};
  EXPECT_EQ(ToJson(record),
            R"({"MusicVolume":0.5,"SFXVolume":0.1,"GraphicsQuality":0,"RemoveAds":true,)"
            R"("UnlockLevels":true,"UnlockPlayers":true,"Level":12,"Coins":-3,"Gems":40,)"
            R"("PlayersData":[{"isUnlocked":true},{"isUnlocked":false}],"MirelAdsCounter":5,)"
            R"("MirelAdsConditionalCounter":6,"DailyRewardClaimTime":"05/01/2024 10:00:00",)"
            R"("RewardDay":3,"PurchasedTransactions":["TX1","TX7"]})");
}

struct CoinTextCase {
  std::int32_t coins;
  std::string text;
};

class CoinTextTest : public SaveSystemTest, public ::testing::WithParamInterface<CoinTextCase> {};

TEST_P(CoinTextTest, ShortDisplayText) {
  SaveData::Instance = std::make_unique<SaveData>();
  SaveData::Instance->Coins = GetParam().coins;
  EXPECT_EQ(SaveData::Instance->GetCoins(), GetParam().text);
  // A save would leave a line in the log, since the fixture turns logging on, so an empty log
  // shows that none took place.
  EXPECT_TRUE(sink_.Lines().empty()) << "GetCoins must not save";
}

// The unit is picked from the amount before rounding: 999999 is below a million and gives
// 1000.00K, not 1M, and 999999999 gives 1000.00M in the same way. Amounts below 1000, negative
// ones included, are shown as plain numbers, so -5000 gets no K.
INSTANTIATE_TEST_SUITE_P(
    Table, CoinTextTest,
    ::testing::Values(CoinTextCase{0, "0"}, CoinTextCase{-5000, "-5000"}, CoinTextCase{999, "999"},
                      CoinTextCase{1000, "1K"}, CoinTextCase{1234, "1.23K"},
                      CoinTextCase{1500, "1.5K"}, CoinTextCase{2000, "2K"},
                      CoinTextCase{1050, "1.05K"}, CoinTextCase{1100, "1.1K"},
                      // 1.005f is 1.00499999..., yet the pattern rounds its 7 digits half up.
                      CoinTextCase{1005, "1.01K"}, CoinTextCase{1015, "1.02K"},
                      CoinTextCase{10005, "10.01K"}, CoinTextCase{100500, "100.5K"},
                      CoinTextCase{999999, "1000.00K"}, CoinTextCase{1000000, "1M"},
                      // "0" pattern: halves round away from zero, not to even.
                      CoinTextCase{1500000, "2M"}, CoinTextCase{2500000, "3M"},
                      CoinTextCase{1234500, "1.2M"}, CoinTextCase{1234567, "1.23M"},
                      CoinTextCase{1999999, "2.00M"}, CoinTextCase{999999999, "1000.00M"},
                      CoinTextCase{1000000000, "1B"}, CoinTextCase{1200000000, "1B"},
                      CoinTextCase{INT32_MAX, "2.15B"}));

TEST_F(SaveDataTest, GetCoinsReadsTheInstanceWhicheverRecordItIsCalledOn) {
  SaveData::Instance = std::make_unique<SaveData>();
  SaveData::Instance->Coins = 1500;
  SaveData other;
  other.Coins = 5;
  EXPECT_EQ(other.GetCoins(), "1.5K");
}

struct BalanceCase {
  std::string name;
  // Lets one test body run all four operations. The call needs the parentheses around
  // other.*c.operation, because a function call binds tighter than the .* operator.
  void (SaveData::*operation)(std::int32_t);
  std::int32_t coins, gems, amount;
  std::int32_t expectedCoins, expectedGems;
};

class BalanceTest : public SaveSystemTest, public ::testing::WithParamInterface<BalanceCase> {};

// Even a removal that is refused writes the file: the over-balance cases expect the same single
// saved line and a file equal to the unchanged Instance.
TEST_P(BalanceTest, ChangesTheInstanceAndAlwaysSaves) {
  const BalanceCase& c = GetParam();
  SaveData::Instance = std::make_unique<SaveData>();
  SaveData::Instance->Coins = c.coins;
  SaveData::Instance->Gems = c.gems;
  SaveData other;  // the operation acts on Instance, not on this record

  (other.*c.operation)(c.amount);

  EXPECT_EQ(SaveData::Instance->Coins, c.expectedCoins);
  EXPECT_EQ(SaveData::Instance->Gems, c.expectedGems);
  EXPECT_EQ(other, SaveData{});
  EXPECT_EQ(ReadSaveText(), ToJson(*SaveData::Instance));
  EXPECT_EQ(Lines(), std::vector<std::string>{SavedLine()});
}

// The numbers after the operation are coins, gems, amount, expected coins and expected gems.
// Removing exactly the balance is allowed (10 - 10 = 0), while one more than the balance changes
// nothing: 11 from 10 leaves 10.
INSTANTIATE_TEST_SUITE_P(
    Table, BalanceTest,
    ::testing::Values(
        BalanceCase{"AddCoins", &SaveData::AddCoins, 10, 1, 5, 15, 1},
        BalanceCase{"RemoveCoins", &SaveData::RemoveCoins, 10, 1, 4, 6, 1},
        BalanceCase{"RemoveAllCoins", &SaveData::RemoveCoins, 10, 1, 10, 0, 1},
        BalanceCase{"RemoveCoinsOverBalance", &SaveData::RemoveCoins, 10, 1, 11, 10, 1},
        BalanceCase{"AddGems", &SaveData::AddGems, 10, 1, 5, 10, 6},
        BalanceCase{"RemoveGems", &SaveData::RemoveGems, 10, 7, 7, 10, 0},
        BalanceCase{"RemoveGemsOverBalance", &SaveData::RemoveGems, 10, 7, 8, 10, 7},
        // A 32-bit counter wraps instead of overflowing.
        BalanceCase{"AddCoinsWraps", &SaveData::AddCoins, INT32_MAX, 0, 1, INT32_MIN, 0}),
    [](const ::testing::TestParamInfo<BalanceCase>& info) { return info.param.name; });

// The fixture leaves Instance null, and having some other record to call on does not help. The
// throw has to come before anything is written, so no save file may appear.
TEST_F(SaveDataTest, OperationsNeedAnInstance) {
  SaveData record;
  EXPECT_THROW(record.AddCoins(1), std::logic_error);
  EXPECT_THROW(record.RemoveGems(1), std::logic_error);
  EXPECT_THROW(record.GetCoins(), std::logic_error);
  EXPECT_THROW(Brisk_SaveSystem::SaveProgress(), std::logic_error);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

}  // namespace
}  // namespace MirelGames::Briskwork::Controllers
