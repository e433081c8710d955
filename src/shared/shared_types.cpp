#include "shared/shared_types.h"

namespace MirelGames::Shared {

void RegisterSharedTypes() {
  // Nothing to register yet: Singleton and SingletonPersistent are templates, registered through
  // the component types that derive from them; the project initializer joins here.
}

}  // namespace MirelGames::Shared
