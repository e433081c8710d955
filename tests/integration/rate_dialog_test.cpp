// The rate dialog in the game booted as the program boots: opened by the main menu's button,
// a rating and a feedback set by taps and typing through the real event loop, and what the
// reference project server stores of them.

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "framework/rate/brisk_rate_dialog.h"
#include "framework/settings/brisk_settings.h"
#include "game_fixture.h"
#include "platform/core/game_object.h"
#include "platform/services/url_opener.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"

namespace Thief::Testing {
namespace {

using MirelGames::Briskwork::Controllers::Brisk_RateDialog;

// Plays the rate dialog through the same taps and typed text a player would use, then checks the
// outcome in the dialog itself, in the stored preferences and in the reviews file the reference
// server writes. Each test first boots to the main menu and opens the dialog there, since the star
// and text helpers work on objects that exist only once it is up. A tap on the stars sets a
// rating, and submitting either sends it at once or leads to the feedback panel. The Rating
// preference ties the cases together: it changes only when the server has taken a rating, and it
// decides how many stars a reopened dialog shows.
class RateDialogTest : public GameFixture {
 protected:
  // A failed ASSERT in a void helper like this one leaves only the helper: the test is marked
  // failed, but its body runs on.
  void OpenFromTheMainMenu() {
    Boot();
    ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
    TakeDailyReward();
    ASSERT_TRUE(Tap("RateUsButton"));
    ASSERT_TRUE(Active("RatingPanel"));
  }
  bool Active(const std::string& name) {
    Platform::GameObject* object = engine().Find(name);
    return object && object->activeInHierarchy();
  }
  // A tap on the star slider at this fraction of its width.
  void TapStars(float fraction) {
    Brisk_RateDialog* dialog = Brisk_RateDialog::Instance.Get();
    ASSERT_NE(dialog, nullptr);
    const auto* rect = dialog->ratingSlider->gameObject().GetComponent<Platform::RectTransform>();
    const Platform::Rect area = rect->GetWorldRect();
    // The fraction runs from the left edge: on a slider spanning x 100 to 600, 0.4 taps x = 300.
    // The tests below expect 0.99 to give five stars, 0.6 three, 0.4 two and 0.02 none.
    engine().System<Platform::UiInput>().Tap(
        {area.min.x + fraction * (area.max.x - area.min.x), area.center().y});
    engine().RunFrames(2);
  }
  void Type(const std::string& text) {
    Platform::GameObject* field = engine().Find("ReviewInput");
    ASSERT_NE(field, nullptr);
    Platform::UiInput& ui = engine().System<Platform::UiInput>();
    // The tap has to come first, with frames run after it, because the field must hold the focus
    // before typed text can reach it.
    ui.Tap(field->GetComponent<Platform::RectTransform>()->GetWorldRect().center());
    engine().RunFrames(2);
    ASSERT_TRUE(ui.WantsTextInput()) << "the feedback field takes no text";
    ui.TextInput(text);
    engine().RunFrames(2);
  }
  // The reviews the reference server stored, in order.
  std::vector<nlohmann::json> StoredReviews() {
    std::vector<nlohmann::json> reviews;
    // If the file does not exist, the stream fails to open, the loop never runs and the result is
    // empty, which is what a test expecting no submission relies on.
    std::ifstream file(server_.folder() / "reviews.jsonl");
    for (std::string line; std::getline(file, line);)
      reviews.push_back(nlohmann::json::parse(line));
    return reviews;
  }
  int FilledStars() {
    int filled = 0;
    for (const auto& star : Brisk_RateDialog::Instance->starImages) {
      if (star->sprite == Brisk_RateDialog::Instance->filledStar) ++filled;
    }
    return filled;
  }
  std::string ToastText() {
    // A missing toast gives an empty string, so a comparison fails with a readable message instead
    // of dereferencing null.
    Platform::GameObject* toast = engine().Find("Message");
    const auto* text = toast ? toast->GetComponent<Platform::Text>() : nullptr;
    return text ? text->text : "";
  }
};

TEST_F(RateDialogTest, AGoodRatingAndAFeedbackReachTheServer) {
  OpenFromTheMainMenu();
  // The recorded addresses are static and outlive a single test, so they are emptied here for the
  // exact counts below to cover this test alone.
  Platform::UrlOpener::ClearOpenedAddresses();

  // Five stars go at once, without the feedback form.
  TapStars(0.99f);
  ASSERT_TRUE(Tap("SubmitButton"));
  Simulate(1.0);
  EXPECT_FALSE(Active("FeedbackPanel"));
  EXPECT_FALSE(Active("RatingPanel"));
  EXPECT_EQ(ToastText(), "Thank you for your rating.");
  // A good rating leads on to the store's rating page.
  EXPECT_THAT(Platform::UrlOpener::OpenedAddresses(),
              ::testing::ElementsAre(BriskSettings::GetRateUsURL()));

  // Opened again, the dialog shows the rating the server took.
  ASSERT_TRUE(Tap("RateUsButton"));
  EXPECT_EQ(FilledStars(), 5);
  // Two stars ask what to fix; the text goes with its punctuation as typed.
  TapStars(0.4f);
  EXPECT_EQ(FilledStars(), 2);
  ASSERT_TRUE(Tap("SubmitButton"));
  ASSERT_TRUE(Active("FeedbackPanel"));
  EXPECT_FALSE(Tap("SendButton", 0.5)) << "an empty feedback can be sent";
  // Characters that would break a badly escaped request: & and = separate form fields, % starts an
  // escape, quotes end a JSON string, and ü and ï take more than one byte in UTF-8.
  const std::string feedback = "Guards walk through walls & doors=stuck? 100% \"bad\" ünïcode";
  Type(feedback);
  ASSERT_TRUE(Tap("SendButton"));
  Simulate(1.0);
  EXPECT_FALSE(Active("FeedbackPanel"));
  EXPECT_EQ(ToastText(), "Thank you for your feedback.");
  // The single address is still the one opened by the five-star rating.
  EXPECT_EQ(Platform::UrlOpener::OpenedAddresses().size(), 1u)
      << "a poor rating sent the player to the store";

  const std::vector<nlohmann::json> reviews = StoredReviews();
  ASSERT_EQ(reviews.size(), 2u);
  const std::string userId = engine().preferences().GetString("UserId");
  EXPECT_EQ(userId.size(), 32u);
  EXPECT_TRUE(std::all_of(userId.begin(), userId.end(),
                          [](unsigned char c) { return std::isalnum(c) != 0; }));
  for (const nlohmann::json& review : reviews) {
    EXPECT_EQ(review["pid"], "37");
    EXPECT_EQ(review["platform"], "Google");
    EXPECT_EQ(review["userid"], userId) << "the same anonymous id on every submission";
  }
  EXPECT_EQ(reviews[0]["rating"], 5);
  EXPECT_EQ(reviews[0]["review"], "");
  EXPECT_EQ(reviews[1]["rating"], 2);
  EXPECT_EQ(reviews[1]["review"], feedback);
  // The second submission replaced the 5 with a 2.
  EXPECT_EQ(engine().preferences().GetInt("Rating"), 2);
  EXPECT_FALSE(log_.Contains(BriskSettings::GetSignature())) << "the signature was logged";
}

TEST_F(RateDialogTest, NoStarIsNoRatingAndAClosedDialogSendsNothing) {
  OpenFromTheMainMenu();
  TapStars(0.02f);
  EXPECT_FALSE(Tap("SubmitButton", 0.5)) << "a rating of 0 stars can be sent";
  ASSERT_TRUE(Tap("CloseButton"));
  EXPECT_FALSE(Active("RatingPanel"));
  EXPECT_FALSE(Brisk_RateDialog::Instance->bgPanel->activeInHierarchy()) << "the dimmer stayed";
  Simulate(1.0);
  EXPECT_TRUE(StoredReviews().empty());
  // Closing the dialog discards the tapped stars on both sides, neither sent nor kept.
  EXPECT_EQ(engine().preferences().GetInt("Rating"), 0);
}

TEST_F(RateDialogTest, SkippingTheFeedbackSendsTheChangedRatingAlone) {
  OpenFromTheMainMenu();
  TapStars(0.6f);  // 3 stars
  ASSERT_TRUE(Tap("SubmitButton"));
  ASSERT_TRUE(Tap("SkipButton"));
  Simulate(1.0);
  const std::vector<nlohmann::json> reviews = StoredReviews();
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(reviews[0]["rating"], 3);
  EXPECT_EQ(reviews[0]["review"], "");
  EXPECT_EQ(engine().preferences().GetInt("Rating"), 3);

  // The same rating again, skipped: nothing new to tell the server.
  ASSERT_TRUE(Tap("RateUsButton"));
  // No stars are tapped this time: the reopened dialog already holds the stored 3, so submitting
  // repeats the same rating.
  ASSERT_TRUE(Tap("SubmitButton"));
  ASSERT_TRUE(Tap("SkipButton"));
  Simulate(1.0);
  EXPECT_EQ(StoredReviews().size(), 1u);
  EXPECT_FALSE(Active("FeedbackPanel"));
}

TEST_F(RateDialogTest, AServerThatIsDownKeepsTheRatingAndSaysSo) {
  OpenFromTheMainMenu();
  // Stopped only after the menu is up, so the boot has its server and just the submission fails.
  server_.Stop();
  TapStars(0.99f);
  ASSERT_TRUE(Tap("SubmitButton"));
  Simulate(2.0);
  EXPECT_EQ(ToastText(), "Failed. Try again Later !");
  EXPECT_EQ(engine().preferences().GetInt("Rating"), 0) << "a rating the server never took";
  // Reopening makes the dialog fill its stars from the stored rating again, which drops the five
  // tapped before the failure.
  ASSERT_TRUE(Tap("RateUsButton"));
  EXPECT_EQ(FilledStars(), 0) << "the dialog shows a rating the server never took";
  EXPECT_TRUE(log_.Contains("Briskwork: Error while submitting feedback: "));
  EXPECT_FALSE(log_.Contains(BriskSettings::GetSignature())) << "the signature was logged";
}

}  // namespace
}  // namespace Thief::Testing
