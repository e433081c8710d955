#include "shared/shared_types.h"

#include "platform/reflect/type_info.h"
#include "shared/brisk_initializer.h"

namespace MirelGames::Shared {

void RegisterSharedTypes() {
  // Singleton and SingletonPersistent are templates, registered through the component types
  // that derive from them.
  Platform::RegisterType<Brisk_Initializer>();
}

}  // namespace MirelGames::Shared
