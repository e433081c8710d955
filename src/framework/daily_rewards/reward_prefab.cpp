/*
 * Draws one entry of the daily list and carries out its claim. InItPrefab sets the look for a
 * state and leaves the button disabled, AddClaimRewardEvent enables it and shares the same claim
 * with the system's quickClaimAction, and Claim pays out through the DRSCore and switches the
 * marks. InItPrefab has to come before AddClaimRewardEvent, because it turns the button and the
 * claim header off.
 */
#include "framework/daily_rewards/reward_prefab.h"

#include "framework/daily_rewards/drs_core.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Controllers {

namespace {

void SetShown(const Platform::Ref<Platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void RewardPrefab::Reflect(Platform::TypeBuilder<RewardPrefab>& type) {
  type.Field("icon", &RewardPrefab::icon)
      .Field("title", &RewardPrefab::title)
      .Field("day", &RewardPrefab::day)
      .Field("claimedObj", &RewardPrefab::claimedObj)
      .Field("currentObj", &RewardPrefab::currentObj)
      .Field("claimHeader", &RewardPrefab::claimHeader)
      .Field("eventAdded", &RewardPrefab::eventAdded, "run time");
}

Platform::Button* RewardPrefab::button() const {
  return gameObject().GetComponent<Platform::Button>();
}

void RewardPrefab::InItPrefab(DRSCore& system, const std::string& iconSprite,
                              const std::string& name, int dayNumber, RewardState state) {
  gameObject().name = name;
  // All marks start hidden, so each state below turns on just its own and a redraw keeps none from
  // the state before.
  SetShown(currentObj, false);
  SetShown(claimedObj, false);
  SetShown(claimHeader, false);
  if (Platform::Button* tap = button()) tap->interactable = false;
  if (day) day->text = "Day " + std::to_string(dayNumber);
  if (state != RewardState::Locked) {
    if (icon) icon->sprite = iconSprite;
    if (title) title->text = name;
  }
  switch (state) {
    case RewardState::Claimed:
      SetShown(claimedObj, true);
      break;
    case RewardState::Available:
      if (icon) icon->color = glm::vec4(1.0f);
      SetShown(currentObj, true);
      break;
    case RewardState::Locked:
      // Two separate switches act on a locked day: showDummyRewardImage chooses the picture,
      // showNextRewardSprite whether it appears untinted with its name or black with the title
      // "Locked".
      if (icon) icon->sprite = system.showDummyRewardImage ? system.dummyRewardIcon : iconSprite;
      if (system.showNextRewardSprite) {
        if (icon) icon->color = glm::vec4(1.0f);
        if (title) title->text = name;
      } else {
        if (icon) icon->color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        if (title) title->text = "Locked";
      }
      SetShown(claimedObj, false);
      break;
  }
}

void RewardPrefab::AddClaimRewardEvent(DRSCore& system) {
  // Without the eventAdded test a second call would add a second listener, and one tap would run
  // the claim twice.
  if (eventAdded || !system.IsRewardReady()) return;
  Platform::Ref<RewardPrefab> self(this);
  Platform::Ref<DRSCore> owner(&system);
  // Both references are tested when the claim runs, since the copy kept in quickClaimAction may
  // outlast this entry.
  auto claim = [self, owner] {
    if (self && owner) self->Claim(*owner);
  };
  system.quickClaimAction = claim;
  if (Platform::Button* tap = button()) {
    tap->onClick.AddListener(claim);
    tap->interactable = true;
  }
  eventAdded = true;
  SetShown(claimHeader, true);
}

void RewardPrefab::Claim(DRSCore& system) {
  Platform::Button* tap = button();
  if (tap) tap->interactable = false;
  // The button is disabled before this call, so no tap can start a second claim meanwhile. The day
  // comes from the system at this moment; the entry keeps no number of its own.
  system.ClaimReward(system.RewardDay());
  if (tap) tap->onClick.RemoveAllListeners();
  SetShown(claimedObj, true);
  SetShown(currentObj, false);
  SetShown(claimHeader, false);
  eventAdded = false;
  system.PlaySound(DRSSFX::Button);
}

}  // namespace MirelGames::Briskwork::Controllers
