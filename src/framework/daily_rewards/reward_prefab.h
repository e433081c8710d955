#pragma once
// One day of the daily reward list, on a button: its icon, title and day text, and the marks
// for a claimed day, today's day and the "claim" header.

#include <string>

#include "framework/daily_rewards/drs_types.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace Platform {
class Button;
class Image;
class Text;
}  // namespace Platform

namespace MirelGames::Briskwork::Controllers {

class DRSCore;

class RewardPrefab : public Platform::Component {
  COMPONENT(RewardPrefab, Platform::Component)

 public:
  Platform::Ref<Platform::Image> icon;
  Platform::Ref<Platform::Text> title;
  Platform::Ref<Platform::Text> day;
  Platform::Ref<Platform::GameObject> claimedObj;
  Platform::Ref<Platform::GameObject> currentObj;
  Platform::Ref<Platform::GameObject> claimHeader;
  bool eventAdded = false;

  // Shows the day as locked, claimable today or claimed, for the system that owns the list.
  void InItPrefab(DRSCore& system, const std::string& iconSprite, const std::string& name,
                  int dayNumber, RewardState state);
  // Makes today's entry claimable (once, and only while a reward is ready).
  void AddClaimRewardEvent(DRSCore& system);
  // The entry's claim: by a tap on it or by the quick-claim button.
  void Claim(DRSCore& system);

 private:
  Platform::Button* button() const;
};

}  // namespace MirelGames::Briskwork::Controllers
