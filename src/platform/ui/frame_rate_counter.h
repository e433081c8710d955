#pragma once
// The frame-rate counter overlay: frames per second of real time, shown in a Text on the same
// object and refreshed every `updateInterval` seconds, so a tester sees at once whether the
// game keeps its target frame rate. Production builds switch it off.

#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/reflect/enum_traits.h"

namespace Platform {

enum class FrameRateDisplay : std::int32_t {
  Off = 0,      // nothing shown
  Minimal = 1,  // "60"
  Normal = 2    // "60 FPS (16.7 ms)"
};

template <>
struct EnumTraits<FrameRateDisplay> {
  using E = FrameRateDisplay;
  static constexpr std::array entries{EnumEntry<E>{E::Off, "Off"},
                                      EnumEntry<E>{E::Minimal, "Minimal"},
                                      EnumEntry<E>{E::Normal, "Normal"}};
};

class FrameRateCounter : public Component {
  COMPONENT(FrameRateCounter, Component)

 public:
  FrameRateDisplay display = FrameRateDisplay::Normal;
  float updateInterval = 0.5f;  // seconds of real time between two readings

  void SetDisplay(FrameRateDisplay value);
  // The last reading: frames per second over the last interval; 0 before the first.
  float framesPerSecond() const { return framesPerSecond_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Show();

  float framesPerSecond_ = 0.0f;
  double intervalStart_ = 0.0;
  int frames_ = 0;
};

}  // namespace Platform
