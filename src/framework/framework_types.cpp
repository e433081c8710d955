#include "framework/framework_types.h"

namespace MirelGames::Briskwork {

void RegisterFrameworkTypes() {
  // Nothing to register yet: the settings and design records are plain records, read through
  // the components that hold them; the framework's components join here.
}

}  // namespace MirelGames::Briskwork
