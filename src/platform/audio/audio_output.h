#pragma once
// SDL's audio driver and its output device, held for the engine's sound. A real-time engine
// (the window) opens the system's device; when there is none it says so once and plays into
// SDL's "dummy" driver. A simulated clock runs frames faster than real time, so nothing it
// mixes could be heard: headless runs and tests take the dummy driver from the start and never
// look for a sound card.

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class AudioOutput {
 public:
  // Called on SDL's audio thread for `bytes` bytes of interleaved stereo floats.
  using Callback = void (*)(void* userdata, std::uint8_t* stream, int bytes);

  AudioOutput(bool realTime, Callback callback, void* userdata);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool isOpen() const { return device_ != 0; }

  // Whether Linux's list of sound cards (the text of /proc/asound/cards) holds one: a line
  // " N [id]: ..." per card.
  static bool ListsSoundCard(std::string_view cards);
  // The drivers a real-time engine tries unless SDL_AUDIODRIVER names them: SDL's, in its order,
  // as its comma-separated list, but the on-demand "dummy" and "disk". Without a sound card ALSA
  // (and sndio, which goes through ALSA on Linux) only print errors, so they are left out too;
  // sound servers are still asked.
  static std::string SystemDrivers(bool soundCard);

 private:
  // Starts the first of `drivers` (SDL's comma-separated list) that works and opens its device.
  bool Start(const char* drivers, std::uint16_t samples, Callback callback, void* userdata);

  bool driverStarted_ = false;
  std::uint32_t device_ = 0;
};

}  // namespace Platform
