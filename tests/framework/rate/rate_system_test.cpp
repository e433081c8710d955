/*
 * Checks how the rating feature makes user ids, builds and trims what it sends, and shows its
 * dialog. The plain tests call static functions and need no engine. The dialog tests register the
 * component types, copy a template for one orientation and open it through RateSystem, then drive
 * the slider or look at the panels. Which template is loaded depends on the static
 * GameOrientation, so that has to be set before a popup is requested.
 */
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "../framework_fixture.h"
#include "framework/framework_types.h"
#include "framework/rate/brisk_rate_dialog.h"
#include "framework/rate/rate_system.h"
#include "platform/reflect/type_info.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shared/shared_types.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::Brisk_RateDialog;
using Controllers::RateSystem;

// Fifty ids of 32 characters are checked for length, alphabet and repeats. Collecting the
// characters as well shows that the whole alphabet is used and not just a part of it.
TEST(RateSystemTest, UserIdsAreThirtyTwoLettersOrDigitsFromTheSecureSource) {
  std::set<std::string> ids;
  std::set<char> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string id = RateSystem::GenerateRandomUserId();
    ASSERT_EQ(id.size(), 32u);
    for (const char c : id) {
      EXPECT_NE(RateSystem::chars.find(c), std::string::npos) << id;
      seen.insert(c);
    }
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 50u) << "user ids repeat";
  // 1600 draws from 62 characters miss one only with a vanishing chance.
  EXPECT_EQ(seen.size(), RateSystem::chars.size());
}

// A space becomes %20, "&" becomes %26 and "=" becomes %3D. Left as they are, "&x=1" in a version
// would arrive as a parameter of its own. Dots and a negative pid pass unchanged.
TEST(RateSystemTest, TheReviewAddressEscapesEveryValue) {
  EXPECT_EQ(Brisk_RateDialog::ReviewURL("http://h:1", 37, "Google", "1.0.2"),
            "http://h:1/review/add?pid=37&platform=Google&version=1.0.2");
  EXPECT_EQ(Brisk_RateDialog::ReviewURL("http://h:1", -5, "UDP", "1.0 beta&x=1"),
            "http://h:1/review/add?pid=-5&platform=UDP&version=1.0%20beta%26x%3D1");
}

// The limit counts bytes, not characters. A text of exactly the limit stays whole, and one byte
// more is cut back to it.
TEST(RateSystemTest, ALongFeedbackIsCutAtACharacterBoundary) {
  const std::size_t limit = Brisk_RateDialog::MaxReviewBytes;
  EXPECT_EQ(Brisk_RateDialog::LimitReview("short"), "short");
  EXPECT_EQ(Brisk_RateDialog::LimitReview(std::string(limit, 'a')).size(), limit);
  EXPECT_EQ(Brisk_RateDialog::LimitReview(std::string(limit + 1, 'a')).size(), limit);
  // "é" is two bytes: the one that would straddle the limit goes whole.
  std::string text(limit - 1, 'a');
  // The two bytes sit at positions limit - 1 and limit. A plain cut would keep only the first and
  // leave invalid UTF-8, so the result ends one byte short of the limit.
  text += "\xC3\xA9tail";
  EXPECT_EQ(Brisk_RateDialog::LimitReview(text), std::string(limit - 1, 'a'));
}

// The dialog made from the shipped template of the game's orientation.
class RateDialogTemplateTest : public FrameworkTest {
 protected:
  RateDialogTemplateTest() {
    Shared::RegisterSharedTypes();
    RegisterFrameworkTypes();
    Platform::RegisterType<Platform::RectTransform>();
    Platform::RegisterType<Platform::Canvas>();
    Platform::RegisterType<Platform::CanvasGroup>();
    Platform::RegisterType<Platform::Graphic>();
    Platform::RegisterType<Platform::Image>();
    Platform::RegisterType<Platform::Text>();
    Platform::RegisterType<Platform::Button>();
    Platform::RegisterType<Platform::Slider>();
    Platform::RegisterType<Platform::InputField>();
  }
  // Copies a single orientation, so a test can leave the other one missing on purpose. A second
  // call for the same orientation fails, as copy_file doesn't overwrite by default.
  void CopyTemplate(const std::string& orientation) {
    const std::string file = "Prefabs/Rate-Dialog (" + orientation + ").json";
    const std::filesystem::path target = engine().assetsFolder() / "Resources" / file;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(std::filesystem::path(THIEF_ASSETS_DIR) / "Resources" / file,
                               target);
  }
  // Valid only after a popup has found its template and created the dialog.
  Brisk_RateDialog& dialog() {
    Brisk_RateDialog* made = Brisk_RateDialog::Instance.Get();
    EXPECT_NE(made, nullptr);
    return *made;
  }
};

TEST_F(RateDialogTemplateTest, TheSliderRoundsHalfStarsToTheEvenRating) {
  CopyTemplate("Landscape");
  RateSystem::ShowRatePopup();
  Brisk_RateDialog& rate = dialog();
  const struct {
    float value;
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, and 3.5 gives 4. The
    // usual rounding away from zero would give 1 and 3 for 0.5 and 2.5.
    int rating;
  } cases[] = {{0.4f, 0}, {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {4.49f, 4}, {5.0f, 5}};
  for (const auto& c : cases) {
    rate.ratingSlider->SetValue(c.value);
    EXPECT_EQ(rate.currentRating, c.rating) << c.value;
    for (int star = 0; star < 5; ++star) {
      // Stars count from 0, so a rating of 2 fills stars 0 and 1 and resets the other three to the
      // default sprite.
      EXPECT_EQ(rate.starImages[star]->sprite, star < c.rating ? rate.filledStar : rate.defaultStar)
          << c.value << ", star " << star;
    }
    // A rating of 0 can't be submitted. That includes a slider at 0.5, which has moved but rounds
    // down.
    EXPECT_EQ(rate.submitratingButton->interactable, c.rating > 0) << c.value;
  }
  EXPECT_EQ(Count("[Info] Briskwork: Rate Dialogue Loaded"), 1);
}

TEST_F(RateDialogTemplateTest, EachOrientationHasItsTemplateAndAMissingOneIsLogged) {
  // Selects the template name, and no template has been copied yet. Each popup must then report
  // its own kind and leave no instance behind.
  Shared::SharedUtils::GameOrientation = Shared::Orientation::Portrait;
  RateSystem::ShowFeedbackPopup();
  EXPECT_EQ(Brisk_RateDialog::Instance.Get(), nullptr);
  EXPECT_EQ(Count("[Error] Briskwork: Feedback Dialogue prefab not found at path: "
                  "Prefabs/Rate-Dialog (Portrait)"),
            1);
  RateSystem::ShowRatePopup();
  EXPECT_EQ(Count("[Error] Briskwork: Rate Dialogue prefab not found at path: "
                  "Prefabs/Rate-Dialog (Portrait)"),
            1);

  // The template appears after two failed attempts, and the next request must find it, so a miss
  // isn't kept.
  CopyTemplate("Portrait");
  RateSystem::ShowFeedbackPopup();
  ASSERT_NE(Brisk_RateDialog::Instance.Get(), nullptr);
  EXPECT_TRUE(dialog().feedbackPanel->activeInHierarchy());
  // Rating and feedback share one template, so opening one has to hide the panel of the other.
  EXPECT_FALSE(dialog().ratingPanel->activeInHierarchy());
  // The suffix shows that the dialog is an instance made from the template.
  EXPECT_EQ(dialog().gameObject().name, "Rate-Dialog (Portrait)(Clone)");
  // A stored id is kept for the run and every later one.
  const std::string id = engine().preferences().GetString("UserId");
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(dialog().userId, id);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
