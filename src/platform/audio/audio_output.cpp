#include "platform/audio/audio_output.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"

namespace Platform {

namespace {
// About 23 ms a buffer: short enough to follow the game, long enough not to starve.
constexpr std::uint16_t kDeviceSamples = 1024;
// Closing a device waits for two buffers to drain; the dummy driver plays nothing, so its
// buffers are kept short and a headless run exits at once.
constexpr std::uint16_t kDummySamples = 256;

bool HasSoundCard() {
#ifdef __linux__
  // The kernel lists each card as " N [id]: ..."; without one the file is missing or says so.
  std::ifstream cards("/proc/asound/cards");
  std::string line;
  while (std::getline(cards, line)) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first]))) {
      return true;
    }
  }
  return false;
#else
  return true;
#endif
}

// The drivers SDL would try, in its order. ALSA prints its failures to standard error and sndio
// goes through ALSA on Linux, so without a sound card neither is asked; sound servers are.
std::string SystemDrivers() {
  if (const char* chosen = std::getenv("SDL_AUDIODRIVER"); chosen && *chosen) return chosen;
  const bool soundCard = HasSoundCard();
  std::string drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string_view name = SDL_GetAudioDriver(i);
    if (name == "dummy" || name == "disk") continue;  // only ever on demand
    if (!soundCard && (name == "alsa" || name == "sndio")) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  return drivers;
}
}  // namespace

AudioOutput::AudioOutput(bool realTime, Callback callback, void* userdata) {
  if (realTime) {
    const std::string drivers = SystemDrivers();
    if (!drivers.empty() && Start(drivers.c_str(), kDeviceSamples, callback, userdata)) return;
    LogWarning("Audio: no audio device, playing without sound.");
  }
  if (!Start("dummy", kDummySamples, callback, userdata)) {
    LogWarning(std::string("Audio: no sound output: ") + SDL_GetError());
  }
}

AudioOutput::~AudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (driverStarted_) SDL_AudioQuit();
}

bool AudioOutput::Start(const char* drivers, std::uint16_t samples, Callback callback,
                        void* userdata) {
  if (SDL_AudioInit(drivers) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioClip::kChannels;
  want.samples = samples;
  want.callback = callback;
  want.userdata = userdata;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if it must
  if (device_ == 0) {
    SDL_AudioQuit();
    return false;
  }
  driverStarted_ = true;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

}  // namespace Platform
