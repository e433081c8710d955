#include "shared/brisk_initializer.h"

#include "platform/reflect/type_builder.h"

namespace MirelGames::Shared {

void Brisk_Initializer::Reflect(Platform::TypeBuilder<Brisk_Initializer>& type) {
  type.Field("OnInitComplete", &Brisk_Initializer::OnInitComplete);
}

}  // namespace MirelGames::Shared
