#pragma once
// A holder for values a remote configuration may later fill; nothing reads or writes it yet.

#include <cstdint>
#include <optional>

#include "platform/reflect/type_info.h"
#include "shared/singleton.h"

struct RemoteData {
  RECORD(RemoteData)
  std::int32_t premiumPackShowCounter = 3;
};

class TG_RemoteConfig final : public Singleton<TG_RemoteConfig> {
  COMPONENT(TG_RemoteConfig, Singleton<TG_RemoteConfig>)

 public:
  // Created with its defaults on first read.
  RemoteData& Data();

  std::optional<RemoteData> data;
};
