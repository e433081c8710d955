#pragma once
// The parameters of the on-screen toast.

#include <cstdint>

namespace MirelGames::Briskwork::Generic {

enum class NotificationType : std::int32_t { Info = 0, Warning = 1, Error = 2 };
enum class NotificationPosition : std::int32_t { Top = 0, Bottom = 1 };

}  // namespace MirelGames::Briskwork::Generic
