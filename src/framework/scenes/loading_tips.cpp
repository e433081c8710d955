/*
 * Picks one tip when the object wakes and stores the position of the following one for the next
 * showing.
 */
#include "framework/scenes/loading_tips.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/storage/preferences.h"

namespace MirelGames::Briskwork::Controllers {

void LoadingTips::Reflect(Platform::TypeBuilder<LoadingTips>& type) {
  type.Field("Tips", &LoadingTips::Tips).Field("TipText", &LoadingTips::TipText);
}

void LoadingTips::Awake() {
  // An empty list must stop here, since its size is the divisor below.
  if (Tips.empty() || !TipText) return;
  Platform::Preferences& prefs = gameObject().engine().preferences();
  const int shown = prefs.GetInt(CounterKey, 0);
  // A counter edited out of range (or wrapped) still picks a tip.
  const auto count = static_cast<long long>(Tips.size());
  // The remainder keeps the counter's sign: with 5 tips, -2 stays -2, becomes 3 after adding 5,
  // and 4 is stored.
  const long long index = ((static_cast<long long>(shown) % count) + count) % count;
  TipText->text = Tips[static_cast<std::size_t>(index)];
  prefs.SetInt(CounterKey, static_cast<int>((index + 1) % count));
}

}  // namespace MirelGames::Briskwork::Controllers
