#pragma once
// The project initializer of the first scene, kept for the whole process. For now it only
// carries OnInitComplete; the project-server fetch comes with the web layer.

#include "platform/core/event_list.h"
#include "shared/singleton_persistent.h"

namespace MirelGames::Shared {

class Brisk_Initializer : public SingletonPersistent<Brisk_Initializer> {
  COMPONENT(Brisk_Initializer, SingletonPersistent<Brisk_Initializer>)

 public:
  // Raised when the first app-open ad failed to load, or closed while this initializer still
  // listened; it may be raised more than once. Designer calls first, then run-time listeners.
  Platform::EventList<> OnInitComplete;
};

}  // namespace MirelGames::Shared
