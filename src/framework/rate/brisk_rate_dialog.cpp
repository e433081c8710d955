/*
 * Runs the star rating and feedback panels and posts what the player enters. Init wires the
 * controls and settles the user id, so it has to come before either panel is opened. SubmitRating
 * posts a high rating at once or moves on to the feedback panel, and every submission passes
 * through Submit into the Post coroutine. Two flags carry the chosen path between these calls:
 * skipFeedback decides whether the dialog closes at once or waits under the loader, and skipRating
 * whether a good rating is announced. The rating is stored only after the server has accepted it.
 */
#include "framework/rate/brisk_rate_dialog.h"

#include <cmath>

#include "framework/facades/events_manager.h"
#include "framework/notifications/notification_system.h"
#include "framework/rate/rate_system.h"
#include "framework/settings/brisk_settings.h"
#include "platform/core/engine.h"
#include "platform/reflect/enum_traits.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/web/web_request.h"
#include "shared/shared_constants.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::NotificationPosition;
using Generic::NotificationType;
using Shared::SharedUtils;

namespace {

// References the template left unset are skipped, so a layout may omit a panel.
void SetShown(const Platform::Ref<Platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetInteractable(const Platform::Ref<Platform::Button>& button, bool interactable) {
  if (button) button->interactable = interactable;
}

Platform::Preferences& Preferences() {
  return Platform::Engine::Current().preferences();
}

// Replaces every earlier listener.
template <class Call>
void Wire(const Platform::Ref<Platform::Button>& button, Call call) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(call));
}

}  // namespace

void Brisk_RateDialog::Reflect(Platform::TypeBuilder<Brisk_RateDialog>& type) {
  type.Field("ratingPanel", &Brisk_RateDialog::ratingPanel)
      .Field("bgPanel", &Brisk_RateDialog::bgPanel)
      .Field("ratingSlider", &Brisk_RateDialog::ratingSlider, "0..5")
      .Field("defaultStar", &Brisk_RateDialog::defaultStar, "sprite resource path")
      .Field("filledStar", &Brisk_RateDialog::filledStar, "sprite resource path")
      .Field("submitratingButton", &Brisk_RateDialog::submitratingButton)
      .Field("closeRateButton", &Brisk_RateDialog::closeRateButton)
      .Field("starImages", &Brisk_RateDialog::starImages)
      .Field("feedbackPanel", &Brisk_RateDialog::feedbackPanel)
      .Field("reviewInputField", &Brisk_RateDialog::reviewInputField)
      .Field("loaderObject", &Brisk_RateDialog::loaderObject)
      .Field("rateButton", &Brisk_RateDialog::rateButton)
      .Field("submitFeedbackButton", &Brisk_RateDialog::submitFeedbackButton)
      .Field("skipFeedbackButton", &Brisk_RateDialog::skipFeedbackButton)
      .Field("closeFeedbackButton", &Brisk_RateDialog::closeFeedbackButton)
      .Field("currentRating", &Brisk_RateDialog::currentRating, "run time")
      .Field("userId", &Brisk_RateDialog::userId, "run time")
      .Field("skipFeedback", &Brisk_RateDialog::skipFeedback, "run time")
      .Field("skipRating", &Brisk_RateDialog::skipRating, "run time")
      .Operation("ShowRateDialog", &Brisk_RateDialog::ShowRateDialog)
      .Operation("SubmitRating", &Brisk_RateDialog::SubmitRating)
      .Operation("SkipFeedback", &Brisk_RateDialog::SkipFeedback)
      .Operation("CloseRateDialog", &Brisk_RateDialog::CloseRateDialog)
      .Operation("CloseFeedbackDialog", &Brisk_RateDialog::CloseFeedbackDialog);
}

// Joins the address with no separator of its own, so baseUrl must fit directly in front of the
// route. Project 42 on "Android" with version "1.0" gives "?pid=42&platform=Android&version=1.0"
// after the route.
std::string Brisk_RateDialog::ReviewURL(std::string_view baseUrl, std::int32_t projectId,
                                        std::string_view platform, std::string_view version) {
  using Platform::WebRequest;
  return std::string(baseUrl) + std::string(Shared::SharedConstants::ADD_REVIEW) +
         "?pid=" + WebRequest::EscapeURL(std::to_string(projectId)) +
         "&platform=" + WebRequest::EscapeURL(platform) +
         "&version=" + WebRequest::EscapeURL(version);
}

std::string Brisk_RateDialog::LimitReview(std::string text) {
  if (text.size() <= MaxReviewBytes) return text;
  // The byte at end is the first one dropped, so the cut is good when that byte starts a
  // character. If a two-byte character occupies bytes 3999 and 4000, byte 4000 is a continuation
  // byte, end steps back to 3999 and the whole character is left out.
  std::size_t end = MaxReviewBytes;
  // Back to the first byte of a UTF-8 character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

// Clears the old listeners before adding its own, so a repeated call does not make one press act
// twice. The listeners hold a Ref instead of a bare pointer and test it on each event, so they do
// nothing once the dialog is gone.
void Brisk_RateDialog::Init() {
  const Platform::Ref<Brisk_RateDialog> self(this);
  if (ratingSlider) {
    ratingSlider->onValueChanged.RemoveAllListeners();
    ratingSlider->onValueChanged.AddListener([self](float value) {
      if (self) self->UpdateRating(value);
    });
  }
  Wire(submitratingButton, [self] {
    if (self) self->SubmitRating();
  });
  Wire(submitFeedbackButton, [self] {
    if (self) self->SubmitFeedback();
  });
  if (reviewInputField) {
    reviewInputField->onValueChanged.RemoveAllListeners();
    reviewInputField->onValueChanged.AddListener([self](std::string text) {
      if (self) self->CheckReviewText(text);
    });
  }
  Wire(closeRateButton, [self] {
    if (self) self->CloseRateDialog();
  });
  Wire(closeFeedbackButton, [self] {
    if (self) self->CloseFeedbackDialog();
  });
  Wire(skipFeedbackButton, [self] {
    if (self) self->SkipFeedback();
  });
  // Brings the stars and the submit button in line with the slider before the player can see them.
  UpdateRating(ratingSlider ? ratingSlider->value() : 0.0f);
  SetShown(bgPanel, false);
  SetShown(ratingPanel, false);
  SetShown(feedbackPanel, false);
  SetShown(loaderObject, false);
  if (rateButton) rateButton->gameObject().SetActive(false);
  Platform::Preferences& preferences = Preferences();
  // The id is made once and then reused, so that one player keeps the same id across runs.
  if (!preferences.HasKey(UserIdKey)) {
    const std::string fresh = RateSystem::GenerateRandomUserId();
    // An empty id means the random source failed. It is not stored, so the key stays absent and a
    // later Init tries again; until then userId is empty and Post refuses to send.
    if (!fresh.empty()) {
      preferences.SetString(UserIdKey, fresh);
      // A failed save is only logged, and the id is still read back below for use in this run.
      if (const Platform::Status saved = preferences.Save(); !saved.ok()) {
        SharedUtils::Log("The user id could not be stored: " + saved.error(),
                         SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
      }
    }
  }
  userId = preferences.GetString(UserIdKey);
}

// Turns the slider value into the rating, the stars and the state of the submit button. A value of
// 2.5 rounds to 2, so images 0 and 1 are filled and the rest get the default star; 3.5 rounds to
// 4.
void Brisk_RateDialog::UpdateRating(float value) {
  // Round half to even, as the slider's rating always has.
  currentRating = static_cast<std::int32_t>(std::nearbyint(value));
  for (std::size_t i = 0; i < starImages.size(); ++i) {
    if (starImages[i]) {
      starImages[i]->sprite =
          static_cast<std::int32_t>(i) < currentRating ? filledStar : defaultStar;
    }
  }
  SetInteractable(submitratingButton, currentRating > 0);
}

void Brisk_RateDialog::ShowRateDialog() {
  // Each opening is a new submission: an earlier rating sent without text does not make a
  // later feedback go without waiting (and thank for a rating).
  skipFeedback = false;
  // Starts from the last rating the server accepted, or from 0 when there is none, which leaves
  // the submit button disabled.
  currentRating = Preferences().GetInt(RatingKey, 0);
  if (reviewInputField) reviewInputField->SetTextWithoutNotify("");
  // The slider is set without raising its event; the direct call below updates the stars instead.
  if (ratingSlider) ratingSlider->SetValueWithoutNotify(static_cast<float>(currentRating));
  UpdateRating(static_cast<float>(currentRating));
  SetShown(loaderObject, false);
  SetShown(bgPanel, true);
  SetShown(ratingPanel, true);
  SetShown(feedbackPanel, false);
  EventsManager::GenericDesignEvent("rateus_open");
}

// Opens the form on its own when _skipRating is true, or as the second step after a low rating
// when false. In the second case skipFeedback is left as ShowRateDialog reset it.
void Brisk_RateDialog::ShowFeedbackDialog(bool _skipRating) {
  if (_skipRating) skipFeedback = false;
  // Disabled first, then enabled again below if the field still holds text from an earlier
  // opening.
  SetInteractable(submitFeedbackButton, false);
  SetShown(loaderObject, false);
  SetShown(bgPanel, true);
  SetShown(feedbackPanel, true);
  SetShown(ratingPanel, false);
  skipRating = _skipRating;
  if (reviewInputField) CheckReviewText(reviewInputField->text());
  EventsManager::GenericDesignEvent("feedback_open");
}

void Brisk_RateDialog::CheckReviewText(const std::string& text) {
  SetInteractable(submitFeedbackButton, !text.empty());
}

void Brisk_RateDialog::SubmitRating() {
  SharedUtils::ShowMessage_Brisk("Current Rating: " + std::to_string(currentRating));
  if (currentRating <= 0) return;  // no star chosen: nothing to send
  // A rating of 3 asks for feedback and nothing is posted yet; a rating of 4 is posted straight
  // away and the form is passed over.
  if (currentRating < 4) {
    // Closing raises its own event, so a low rating reports "rateus_close", then "feedback_open",
    // then "rateus_submited".
    CloseRateDialog();
    ShowFeedbackDialog(false);
  } else {
    skipFeedback = true;
    Submit();
  }
  EventsManager::GenericDesignEvent("rateus_submited");
}

void Brisk_RateDialog::SkipFeedback() {
  // Skipping the form must not lose a rating chosen just before it. With 3 stored and 2 chosen,
  // the 2 is posted; with 2 stored and 2 chosen there is nothing new, so the dialog just closes. A
  // form opened on its own has no rating step behind it and also just closes.
  if (!skipRating && currentRating > 0 && Preferences().GetInt(RatingKey, 0) != currentRating) {
    skipFeedback = true;
    Submit();
    return;
  }
  CloseBoth();
}

void Brisk_RateDialog::SubmitFeedback() {
  Submit();
}

void Brisk_RateDialog::CloseRateDialog() {
  SetShown(loaderObject, false);
  SetShown(ratingPanel, false);
  SetShown(bgPanel, false);
  EventsManager::GenericDesignEvent("rateus_close");
}

void Brisk_RateDialog::CloseFeedbackDialog() {
  SetShown(loaderObject, false);
  SetShown(feedbackPanel, false);
  SetShown(bgPanel, false);
  // Cleared silently, so CheckReviewText does not run for a form that is already hidden.
  if (reviewInputField) reviewInputField->SetTextWithoutNotify("");
  EventsManager::GenericDesignEvent("feedback_close");
}

// Hides everything without raising a close event or clearing the text, so what was typed is still
// in the field after a failed post.
void Brisk_RateDialog::CloseBoth() {
  SetShown(loaderObject, false);
  SetShown(ratingPanel, false);
  SetShown(feedbackPanel, false);
  SetShown(bgPanel, false);
}

void Brisk_RateDialog::Submit() {
  const std::string review = LimitReview(reviewInputField ? reviewInputField->text() : "");
  SharedUtils::ShowMessage_Brisk("Submitting Rating: " + std::to_string(currentRating) +
                                 " Feedback: " + review);
  // The rating, text and flag are handed over as they are now, because the dialog may be opened
  // again and change the members while the post is still running.
  StartCoroutine(Post(currentRating, review, skipFeedback));
}

// The review is taken by value because the coroutine outlives Submit, whose local string is gone
// by the time the reply arrives. Each way out takes down the loader, directly or through
// CloseBoth.
Platform::Routine Brisk_RateDialog::Post(std::int32_t rating, std::string review,
                                         bool withoutText) {
  if (withoutText) {
    CloseBoth();  // the post runs on in the background
  } else {
    SetShown(loaderObject, true);
  }
  const std::int32_t projectId = BriskSettings::GetProjectID();
  // An id of -1 means the project is not assigned. Only the loader is taken down and no toast
  // appears, so a feedback form that was open stays open.
  if (projectId == -1) {
    SharedUtils::Log("Project Id hasn't been assigned. Please sync this project !",
                     SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
    SetShown(loaderObject, false);
    co_return;
  }
  // Reached when Init could not create an id; the check stands before the request, so nothing is
  // sent without one.
  if (userId.empty()) {
    SharedUtils::Log("The review is not sent: there is no user id.",
                     SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
    CloseBoth();
    NotificationSystem::ShowToast("Failed. Try again Later !", NotificationType::Error,
                                  NotificationPosition::Bottom);
    co_return;
  }
  // The project, platform and version travel in the address, while the rating and the review go in
  // the form body.
  Platform::WebRequest request =
      Platform::WebRequest::Post(ReviewURL(Shared::SharedConstants::CORE_URL, projectId,
                                           Platform::EnumName(BriskSettings::GetPlatform()),
                                           BriskSettings::GetProjectInfo().Version),
                                 {{"rating", std::to_string(rating)}, {"review", review}});
  request.SetRequestHeader("signature", BriskSettings::GetSignature());
  request.SetRequestHeader("userid", userId);
  // The routine is suspended here until the request finishes; everything below works on the reply.
  co_await request.Send();

  if (request.result() == Platform::WebResult::Success) {
    // Handlers run before the rating is stored and the dialog closed, so one that reads the stored
    // rating still sees the previous value.
    RateSystem::OnFeedbackSubmitted.Invoke();
    NotificationSystem::ShowToast(
        withoutText ? "Thank you for your rating." : "Thank you for your feedback.",
        NotificationType::Info, NotificationPosition::Bottom);
    Platform::Preferences& preferences = Preferences();
    // Stored on success alone. After a failure the old value remains, so SkipFeedback still sees
    // the chosen rating as unsent.
    preferences.SetInt(RatingKey, rating);
    if (const Platform::Status saved = preferences.Save(); !saved.ok()) {
      SharedUtils::Log("The rating could not be stored: " + saved.error(),
                       SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
    }
    SharedUtils::ShowMessage_Brisk("Feedback submitted successfully");
    if (!withoutText) EventsManager::GenericDesignEvent("feedback_submitted");
    CloseBoth();
    // Announced last, once the dialog is hidden, so a handler can bring up something else. A 4
    // from the rating panel qualifies; a 3, or a submission from a form opened on its own, does
    // not.
    if (!skipRating && rating >= 4) RateSystem::OnGoodRating.Invoke();
    co_return;
  }
  // A connection error, an error status of the server or a reply that cannot be processed.
  SharedUtils::Log("Error while submitting feedback: " + request.error(),
                   SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
  CloseBoth();
  NotificationSystem::ShowToast("Failed. Try again Later !", NotificationType::Error,
                                NotificationPosition::Bottom);
}

}  // namespace MirelGames::Briskwork::Controllers
