#pragma once
// The rating and feedback dialog: a star rating on a slider (0 to 5); a rating under 4 leads
// to a feedback form with a text field. The rating and any feedback go to the project server's
// review route with the player's anonymous id. Made from its template by RateSystem and kept
// for the rest of the run.
//
// A slider at 0 is not a rating: the submit button waits for at least one star. The feedback
// text goes as a form field (the web layer escapes it) of at most MaxReviewBytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "shared/singleton_persistent.h"

namespace Platform {
class Button;
class Image;
class InputField;
class Slider;
}  // namespace Platform

namespace MirelGames::Briskwork::Controllers {

class Brisk_RateDialog : public SingletonPersistent<Brisk_RateDialog> {
  COMPONENT(Brisk_RateDialog, SingletonPersistent<Brisk_RateDialog>)

 public:
  static constexpr std::string_view UserIdKey = "UserId";
  static constexpr std::string_view RatingKey = "Rating";
  // The reference server stores at most this much review text.
  static constexpr std::size_t MaxReviewBytes = 4000;

  Platform::Ref<Platform::GameObject> ratingPanel;
  Platform::Ref<Platform::GameObject> bgPanel;
  Platform::Ref<Platform::Slider> ratingSlider;  // 0..5
  std::string defaultStar;                       // sprites: resource paths
  std::string filledStar;
  Platform::Ref<Platform::Button> submitratingButton;
  Platform::Ref<Platform::Button> closeRateButton;
  std::vector<Platform::Ref<Platform::Image>> starImages;  // one per star, in order
  Platform::Ref<Platform::GameObject> feedbackPanel;
  Platform::Ref<Platform::InputField> reviewInputField;
  Platform::Ref<Platform::GameObject> loaderObject;  // busy overlay
  Platform::Ref<Platform::Button> rateButton;
  Platform::Ref<Platform::Button> submitFeedbackButton;
  Platform::Ref<Platform::Button> skipFeedbackButton;
  Platform::Ref<Platform::Button> closeFeedbackButton;
  std::int32_t currentRating = 0;
  std::string userId;
  bool skipFeedback = false;  // this submission goes without waiting for feedback text
  bool skipRating = false;    // the feedback form was opened on its own

  void Init();
  void ShowRateDialog();
  void ShowFeedbackDialog(bool _skipRating);
  void SubmitRating();
  void SkipFeedback();
  void CloseRateDialog();
  void CloseFeedbackDialog();

  // "/review/add?pid=..&platform=..&version=..", each value URL-escaped, after the base address.
  static std::string ReviewURL(std::string_view baseUrl, std::int32_t projectId,
                               std::string_view platform, std::string_view version);
  // The text cut to MaxReviewBytes at a character boundary.
  static std::string LimitReview(std::string text);

 private:
  void UpdateRating(float value);
  void CheckReviewText(const std::string& text);
  void SubmitFeedback();
  void Submit();
  Platform::Routine Post(std::int32_t rating, std::string review, bool withoutText);
  void CloseBoth();
};

}  // namespace MirelGames::Briskwork::Controllers
